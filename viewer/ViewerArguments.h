// The command line of zov: "zov [-dir DIR] [-fit] [FILE]...", and the texts
// of its --help and of the key "h".
#pragma once

#include <string>

#include "viewer/ModelList.h"

namespace zov {

struct ViewerArguments {
  ModelSource models;           // the files given and the model directory
  bool directoryGiven = false;  // "-dir" named a directory
  bool fit = false;             // frame every model as it loads
  bool help = false;
};

// "-dir DIR" chooses the model directory (a "/" is added when it does not
// end in one; an empty DIR or one longer than 4096 characters, and "-dir"
// as the last argument, leave "Modelle/"). Arguments not beginning with "-"
// are model files, and so is everything after "--". GLUT's own options
// (-display, -geometry and the like) are passed over: GLUT takes them. False
// on any other option, described in `error`.
bool ParseViewerArguments(int argc, char** argv, ViewerArguments& arguments, std::string& error);

// The usage, where messages go, and the keys.
std::string ViewerUsage();
// Every key and mouse action of the window.
std::string KeyHelp();

}  // namespace zov
