// zov-render as a user runs it: usage errors, missing and foreign files,
// directories of models, the image it writes, the switches, --fit and --stats.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

const char* const kBoxModel =
    "#VRML V2.0 utf8\n"
    "Transform { children [ Shape {\n"
    "  appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
    "  geometry Box { size 6 6 6 } } ] }\n";

const char* const kCountedModel =
    "#VRML V2.0 utf8\n"
    "#zov:NoTesselation\n"
    "Group { children [\n"
    "  DEF Kiste Shape {\n"
    "    appearance Appearance { texture ImageTexture { url \"bild.ppm\" } }\n"
    "    geometry Box { } }\n"
    "  Transform { translation 3 0 0 children [ USE Kiste ] }\n"
    "  Shape { geometry IndexedFaceSet {\n"
    "    coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
    "    coordIndex [ 0 1 2 -1, 0 2 3 -1, 0 3 9 -1 ] } }\n"
    "  Shape { geometry IndexedLineSet {\n"
    "    coord Coordinate { point [ 0 0 0, 2 0 0, 2 2 0 ] }\n"
    "    coordIndex [ 0 1 -1, 1 2 ] } }\n"
    "  Shape { geometry Cylinder { top FALSE } }\n"
    "] }\n";

const char* const kTinyPpm = "P3\n2 2\n255\n255 0 0 0 255 0 0 0 255 255 255 255\n";

bool IsGrey(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return image.rgb[at] == image.rgb[at + 1] && image.rgb[at + 1] == image.rgb[at + 2];
}

int ColouredPixels(const RgbImage& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += IsGrey(image, x, y) ? 0 : 1;
  }
  return count;
}

std::array<int, 3> Centre(const RgbImage& image) {
  const std::size_t at = (static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

class RenderCliTest : public TempDirTest {};

TEST_F(RenderCliTest, UsageErrorsExitWithStatusTwoAndSayWhy) {
  WriteFile("a.wrl", kBoxModel);
  WriteFile("b.wrl", kBoxModel);
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{}, "no model file given"},
      {{"--bogus", "a.wrl"}, "unknown option '--bogus'"},
      {{"-q", "a.wrl"}, "unknown option '-q'"},
      {{"a.wrl", "--size"}, "needs a value"},
      {{"--size", "0", "a.wrl"}, "--size"},
      {{"--size", "400x", "a.wrl"}, "--size"},
      {{"--rotate", "30", "a.wrl"}, "--rotate"},
      {{"--rotate", "1,2,3,4", "a.wrl"}, "--rotate"},
      {{"--zoom", "near", "a.wrl"}, "--zoom"},
      {{"--frames", "0", "a.wrl"}, "--frames"},
      {{"-o", "one.png", "a.wrl", "b.wrl"}, "one image file, but there are 2 models"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const RenderRun run = RunZovRender(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("zov-render: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(FileExists("one.png") || FileExists("a.png"));
}

TEST_F(RenderCliTest, HelpListsEveryOption) {
  const RenderRun run = RunZovRender({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* option : {"--output", "--size", "--rotate", "--zoom", "--no-lighting", "--wireframe", "--culling",
                             "--flat", "--no-fog", "--no-axes", "--frames", "--stats", "--fit", "--log",
                             "--help"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

// zov-render sets its heap up in place and never starts itself again, so it
// also runs when started through the dynamic loader, as valgrind and other
// tools start programs.
TEST_F(RenderCliTest, RunsWhenStartedThroughTheDynamicLoader) {
  std::string loader;
  for (const char* path : {"/lib64/ld-linux-x86-64.so.2", "/lib/ld-linux-aarch64.so.1"}) {
    if (loader.empty() && access(path, X_OK) == 0) loader = path;
  }
  if (loader.empty()) GTEST_SKIP() << "no dynamic loader at a known path";
  WriteFile("box.wrl", "#VRML V2.0 utf8\nShape { geometry Box { } }\n");
  const std::string command = RenderEnvironment() + QuoteWord(loader) + " " + QuoteWord(ZOV_RENDER_BINARY) +
                              " -o bild.png box.wrl </dev/null >render.out 2>render.err";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  EXPECT_EQ(WEXITSTATUS(raw), 0) << ReadFile("render.err");
  EXPECT_EQ(LoadPng("bild.png").width, 400);
}

// Models that cannot be rendered are named on the standard error stream; the
// others are still written, and the exit status tells that something failed.
TEST_F(RenderCliTest, MissingAndForeignFilesFailButTheOthersAreWritten) {
  WriteFile("gut.wrl", kBoxModel);
  WriteFile("alt.wrl", "#Inventor V2.1 ascii\nSeparator { }\n");
  WriteFile("bild.wrl", std::string("\x1f\x8b\x08\x00 compressed", 14));
  WriteFile("text.wrl", "Just some words\n#VRML V2.0 utf8\n");
  const RenderRun run = RunZovRender({"fehlt.wrl", "alt.wrl", "gut.wrl", "bild.wrl", "text.wrl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("zov-render: 'fehlt.wrl': no such file\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("zov-render: 'alt.wrl': not a VRML or X3D file"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("zov-render: 'bild.wrl': binary data"), std::string::npos) << run.err;
  EXPECT_FALSE(FileExists("alt.png"));
  EXPECT_FALSE(FileExists("bild.png"));
  EXPECT_TRUE(FileExists("gut.png"));
  // Text before the header is passed over by the reader, as in the viewer.
  EXPECT_TRUE(FileExists("text.png"));
  EXPECT_EQ(LogText(), "unbekanntes Dateiformat: alt.wrlLade VRML 2.0 - Datei: 'gut.wrl'Lade VRML 2.0 - Datei: 'text.wrl'");

  mkdir("leer", 0755);
  const RenderRun empty = RunZovRender({"leer"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("'leer': no model file in this directory"), std::string::npos) << empty.err;
}

// For one model -o names the image file unless it names a directory; other
// image formats are a usage error, and a missing directory of an output file
// is an error, never created.
TEST_F(RenderCliTest, OutputNamesTheFileForOneModelUnlessItIsADirectory) {
  WriteFile("a.wrl", kBoxModel);
  mkdir("ziel", 0755);
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* image;    // the PNG expected, or nullptr
    const char* message;  // in the error output, or nullptr
  } cases[] = {
      {{"-o", "bild", "a.wrl"}, 0, "bild", nullptr},
      {{"-o", "ziel", "a.wrl"}, 0, "ziel/a.png", nullptr},
      {{"-o", "neu/", "a.wrl"}, 0, "neu/a.png", nullptr},
      {{"-o", "out.jpg", "a.wrl"}, 2, nullptr, "--output 'out.jpg': zov-render writes PNG images only"},
      {{"-o", "Out.TIFF", "a.wrl"}, 2, nullptr, "PNG images only"},
      {{"-o", "fehlt/x.png", "a.wrl"}, 1, nullptr, "the directory 'fehlt' of the output file does not exist"},
      {{"-o", "fehlt/bild", "a.wrl"}, 1, nullptr, "the directory 'fehlt' of the output file does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const RenderRun run = RunZovRender(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.image != nullptr) {
      EXPECT_EQ(LoadPng(c.image).width, 400);
    }
    if (c.message != nullptr) {
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
  }
  EXPECT_FALSE(FileExists("out.jpg") || FileExists("Out.TIFF") || FileExists("fehlt"));
}

// --log copies the log's messages to the error stream, one a line.
TEST_F(RenderCliTest, LogCopiesTheMessagesToTheErrorStream) {
  WriteFile("bild.ppm", kTinyPpm);
  WriteFile("a.wrl", "#VRML V2.0 utf8\nShape { appearance Appearance { texture ImageTexture { url \"bild.ppm\" } }\n"
                     "  geometry Box { } }\n");
  const RenderRun quiet = RunZovRender({"--no-axes", "-o", "a.png", "a.wrl"});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  const RenderRun logged = RunZovRender({"--log", "--no-axes", "-o", "a.png", "a.wrl"});
  EXPECT_EQ(logged.status, 0) << logged.err;
  EXPECT_EQ(logged.err.rfind("Lade VRML 2.0 - Datei: 'a.wrl'\n", 0), 0u) << logged.err;
  // A message that starts with a line break in the log stands on its own line.
  EXPECT_NE(logged.err.find("'\nLade Textur '"), std::string::npos) << logged.err;
  EXPECT_EQ(logged.err.back(), '\n');
}

// A file cut off inside a node is drawn up to its end, with a line naming
// the nodes it left open, in each format and inside an Inline; the render
// still succeeds.
TEST_F(RenderCliTest, AFileThatEndsInsideANodeIsNamedAndDrawnUpToItsEnd) {
  WriteFile("cut.wrl", ReadFile(SourcePath("tests/fixtures/vrml97/cut-inside-node.wrl")));
  WriteFile("cut1.wrl", "#VRML V1.0 ascii\nSeparator { Cube { }\n DEF Dach Separator { Coordinate3 { point [ 0 0");
  WriteFile("cut.x3dv", "#X3D V3.0 utf8\nShape { geometry Box { } }\nTransform { children [ Shape {");
  WriteFile("klammern.wrl", "#VRML V2.0 utf8\nShape { geometry Box { } }\n[ [\n");
  WriteFile("inline.wrl", "#VRML V2.0 utf8\nInline { url \"cut.wrl\" }\n");
  const struct {
    const char* model;
    const char* line;
  } cases[] = {
      {"cut.wrl", "Datei 'cut.wrl' endet mitten im Knoten Coordinate in IndexedFaceSet in Shape in Transform 'Haus'"},
      {"cut1.wrl", "Datei 'cut1.wrl' endet mitten im Knoten Coordinate3 in Separator 'Dach' in Separator"},
      {"cut.x3dv", "Datei 'cut.x3dv' endet mitten im Knoten Shape in Transform"},
      {"klammern.wrl", "Datei 'klammern.wrl' endet, bevor alle Klammern geschlossen sind"},
      {"inline.wrl", "Datei 'cut.wrl' endet mitten im Knoten Coordinate in IndexedFaceSet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const RenderRun run = RunZovRender({"--stats", "-o", "bild.png", c.model});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(DrawnCount(run.out, "faces"), 6);
    EXPECT_NE(LogText().find(std::string("'\n") + c.line), std::string::npos) << LogText();
    EXPECT_NE(LogText().find(": gezeichnet wird, was davor steht."), std::string::npos) << LogText();
  }
}

TEST_F(RenderCliTest, ADirectoryRendersEachModelIntoTheOutputDirectory) {
  mkdir("modelle", 0755);
  WriteFile("modelle/b.wrl", kBoxModel);
  WriteFile("modelle/a.wrl", kBoxModel);
  WriteFile("modelle/liesmich.txt", "no model");
  WriteFile("modelle/c.X3DV", "#X3D V3.3 utf8\nShape { geometry Box { } }\n");
  const RenderRun run = RunZovRender({"-o", "bilder/neu", "modelle"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(FileExists("bilder/neu/liesmich.png"));
  const RgbImage a = LoadPng("bilder/neu/a.png");
  const RgbImage b = LoadPng("bilder/neu/b.png");
  EXPECT_EQ(a.width, 400);
  EXPECT_EQ(a.height, 400);
  EXPECT_EQ(CountDifferingPixels(a, b), 0);  // one model after another draws the same
  EXPECT_EQ(LoadPng("bilder/neu/c.png").width, 400);
  // The first viewer's VRML 2.0 load lines run on; the later X3D one begins a line.
  EXPECT_EQ(LogText(), "Lade VRML 2.0 - Datei: 'modelle/a.wrl'Lade VRML 2.0 - Datei: 'modelle/b.wrl'"
                       "\nLade X3D - Datei: 'modelle/c.X3DV'");
}

// The default image is the window's: 0.6 grey, the axes, the lit model.
TEST_F(RenderCliTest, SwitchesSizeRotationAndZoomReachTheImage) {
  WriteFile("kiste.wrl", kBoxModel);
  const auto render = [](std::vector<std::string> options) {
    options.insert(options.end(), {"-o", "kiste.png", "kiste.wrl"});
    const RenderRun run = RunZovRender(options);
    EXPECT_EQ(run.status, 0) << run.err;
    return LoadPng("kiste.png");
  };
  const RgbImage standard = render({});
  EXPECT_TRUE(IsGrey(standard, 0, 0));
  EXPECT_EQ(standard.rgb[0], 153);
  const std::array<int, 3> lit = Centre(standard);
  EXPECT_GT(lit[0], 60);
  EXPECT_LT(lit[0], 255);  // shaded by the light
  EXPECT_EQ(lit[1], 0);

  const RgbImage unlit = render({"--no-lighting", "--no-fog"});
  EXPECT_EQ(Centre(unlit), (std::array<int, 3>{255, 0, 0}));

  const RgbImage noAxes = render({"--no-axes"});
  const RgbImage wire = render({"--wireframe", "--no-axes"});
  EXPECT_LT(ColouredPixels(wire), ColouredPixels(noAxes) / 4);
  EXPECT_TRUE(IsGrey(wire, 200, 200));

  const RgbImage nearer = render({"--zoom", "40", "--no-axes"});
  EXPECT_GT(ColouredPixels(nearer), 3 * ColouredPixels(noAxes));
  const RgbImage turned = render({"--rotate", "0,45", "--no-axes"});
  EXPECT_GT(ColouredPixels(turned), ColouredPixels(noAxes));

  const RgbImage wide = render({"--size", "300x100"});
  EXPECT_EQ(wide.width, 300);
  EXPECT_EQ(wide.height, 100);
  EXPECT_NE(Centre(wide), (std::array<int, 3>{153, 153, 153}));
}

// A speck and a box far beyond the far plane, both away from the origin and
// out of the start view: --fit frames either whole, with a little room at
// the edges, from the direction --rotate gives.
TEST_F(RenderCliTest, FitFramesTinyAndHugeModels) {
  const struct {
    const char* translation;
    const char* size;
  } boxes[] = {{"3 2 -1", "0.002 0.001 0.001"}, {"5000 0 -3000", "4000 2000 2000"}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.size);
    WriteFile("box.wrl", std::string("#VRML V2.0 utf8\nTransform { translation ") + box.translation +
                             " children [ Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }"
                             " geometry Box { size " + box.size + " } } ] }\n");
    ASSERT_EQ(RunZovRender({"--no-axes", "-o", "start.png", "box.wrl"}).status, 0);
    EXPECT_LT(ColouredPixels(LoadPng("start.png")), 10);
    const RenderRun fit = RunZovRender({"--fit", "--rotate", "20,-30", "--no-axes", "-o", "fit.png", "box.wrl"});
    ASSERT_EQ(fit.status, 0) << fit.err;
    const RgbImage image = LoadPng("fit.png");
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (IsGrey(image, x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(right, image.width - 1);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, image.height - 1);
    EXPECT_GT(std::max(right - left, bottom - top), 300);
  }
}

TEST_F(RenderCliTest, StatsAndFramesReportWhatWasLoadedAndDrawn) {
  WriteFile("zaehl.wrl", kCountedModel);
  WriteFile("bild.ppm", kTinyPpm);
  const RenderRun run = RunZovRender({"--stats", "--frames", "5", "zaehl.wrl"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Fourteen nodes; two boxes (the second by USE), two of three faces (the
  // third refers to a missing point), a cylinder of 32 sides and its bottom;
  // two polylines.
  const std::regex report(
      "NoTesselation flag found\n"
      "zaehl\\.wrl -> \\./zaehl\\.png\n"
      "  load time: [0-9]+\\.[0-9]{3} ms\n"
      "  first frame: [0-9]+\\.[0-9]{3} ms\n"
      "  peak memory: [0-9]+\\.[0-9] MiB\n"
      "  nodes built: 14\n"
      "  faces drawn: 47\n"
      "  polylines drawn: 2\n"
      "  points drawn: 0\n"
      "  bounding box: -1 -1 -1 to 4 2 1\n"
      "  textures loaded: 1\n"
      "  messages logged: ([0-9]+) lines, ([0-9]+) bytes\n"
      "  routes: 0\n"
      "  events: 0\n"
      "  scripts: 0\n"
      "zaehl\\.wrl: 5 frames, [0-9]+\\.[0-9]{3} ms per frame\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(run.out, match, report)) << run.out;
  EXPECT_EQ(std::stoul(match[2]), LogText().size());
  EXPECT_GE(std::stoi(match[1]), 2);  // the loading line and the texture's
}

}  // namespace
}  // namespace zov
