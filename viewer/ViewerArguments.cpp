#include "viewer/ViewerArguments.h"

#include <sstream>

namespace zov {

namespace {

// GLUT's options, which glutInit takes out of the command line.
bool IsGlutOption(const std::string& argument, bool& takesValue) {
  takesValue = argument == "-display" || argument == "-geometry";
  return takesValue || argument == "-iconic" || argument == "-direct" || argument == "-indirect" ||
         argument == "-gldebug" || argument == "-sync";
}

void ChooseDirectory(const std::string& directory, ViewerArguments& arguments) {
  if (directory.empty() || directory.size() > kDirectoryArgumentMax) return;
  arguments.models.directory = directory.back() == '/' ? directory : directory + "/";
  arguments.directoryGiven = true;
}

// "*.wrl *.wrz" as "  *.wrl, *.wrz", in lines of at most 80 characters.
std::string PatternList() {
  constexpr std::size_t kWidth = 80;
  std::istringstream patterns(kModelPattern);
  std::string list;
  std::string line = " ";
  std::string one;
  while (patterns >> one) {
    if (line.size() > 1) line += ",";
    if (line.size() + 1 + one.size() + 1 > kWidth) {
      list += line + "\n";
      line = " ";
    }
    line += " " + one;
  }
  return list + line;
}

}  // namespace

bool ParseViewerArguments(int argc, char** argv, ViewerArguments& arguments, std::string& error) {
  bool filesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    bool takesValue = false;
    if (filesOnly || argument.empty() || argument[0] != '-' || argument == "-") {
      arguments.models.files.push_back(argument);
    } else if (argument == "--") {
      filesOnly = true;
    } else if (argument == "-dir") {
      if (i + 1 < argc) ChooseDirectory(argv[++i], arguments);
    } else if (argument == "-fit" || argument == "--fit") {
      arguments.fit = true;
    } else if (argument == "-h" || argument == "-help" || argument == "--help") {
      arguments.help = true;
    } else if (IsGlutOption(argument, takesValue)) {
      if (takesValue) ++i;
    } else {
      error = "unknown option '" + argument + "'";
      return false;
    }
  }
  return true;
}

std::string ViewerUsage() {
  return std::string("Usage: zov [-dir DIR] [-fit] [FILE]...\n"
                     "Shows VRML and X3D models in a window. The menu \"Modell laden\" (right mouse\n"
                     "button) lists the FILEs given, then the model files of DIR: Modelle/ by\n"
                     "default, the working directory when DIR holds none. The first FILE is loaded\n"
                     "at start. Model files are named, in upper or lower case,\n") +
         PatternList() + "\n"
         "\n"
         "  -dir DIR     list the models of the directory DIR\n"
         "  -fit         frame every model as it loads, as the key f does\n"
         "  -h, --help   show this help and exit\n"
         "\n"
         "Messages: zov prints short status lines (the keys' reports, a missing\n"
         "directory, missing textures, compressed files it cannot read, the progress\n"
         "of a long load) on the standard output. What loading a model finds (the\n"
         "file loaded, textures, damaged or cut-off files, limits reached) is written\n"
         "to the file log.zov in the working directory, which the first message of\n"
         "each run empties. The README explains every message.\n"
         "\n" +
         KeyHelp();
}

std::string KeyHelp() {
  return "Keys and mouse in the window:\n"
         "  2 / 8, Down / Up      turn about the X axis by +5 / -5 degrees\n"
         "  4 / 6, Left / Right   turn about the Y axis by -5 / +5 degrees\n"
         "  a / A                 bring the model nearer by 0.5 / 2 units\n"
         "  y / Y                 move the model away by 0.5 / 2 units\n"
         "  mouse wheel           nearer / farther, as A / Y (steps scaled to the model\n"
         "                        after f)\n"
         "  f                     frame the model: the whole model fills the window\n"
         "  v                     look from the model's next Viewpoint; after the last,\n"
         "                        back to the start position\n"
         "  r                     back to the start position\n"
         "  w                     show or hide the coordinate axes\n"
         "  p                     print two camera vectors (xp, zp)\n"
         "  s                     save the window as zov-NNN.png in the working directory\n"
         "  B                     benchmark: about 30 seconds of frames, then the frame rate\n"
         "  space                 pause or resume the world's clock (animations)\n"
         "  h                     print this list\n"
         "  Escape                quit\n"
         "  drag (left or middle button)  the pointer position sets the turn: the centre\n"
         "                        is the start view, the edges are -180 and 180 degrees\n"
         "  right button          the menu: load a model, switch lighting, wireframe,\n"
         "                        back-face culling, shading and fog, quit\n";
}

}  // namespace zov
