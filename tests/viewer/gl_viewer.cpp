// The shell's steps that need no window: start-up, the model directory with
// its fallback, loading from the list, the scene drawn in a frame, texture
// state between models, and framing a model with "f".
#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "viewer/Input.h"
#include "viewer/ModelList.h"
#include "viewer/RenderOptions.h"
#include "viewer/ViewState.h"
#include "viewer/Viewer.h"

namespace zov {
namespace {

const char* const kEmptyModel = "#VRML V2.0 utf8\nGroup { children [ ] }\n";

class ViewerTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    renderOptions = RenderOptions();
    viewerReady = false;
  }
  void TearDown() override {
    ReleaseViewerObjects();
    GlTest::TearDown();
  }

  void Init(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "zov");
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    ViewerArguments parsed;
    std::string error;
    ASSERT_TRUE(ParseViewerArguments(static_cast<int>(arguments.size()), argv.data(), parsed, error)) << error;
    InitViewer(parsed);
  }

  int CountPixels(bool (*test)(const unsigned char*)) {
    std::vector<unsigned char> pixels(400 * 400 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 400, 400, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int count = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 3) count += test(&pixels[i]) ? 1 : 0;
    return count;
  }
};

// The colour of the window pixel (x, y), counted from the bottom left.
std::array<int, 3> PixelAt(int x, int y) {
  unsigned char p[3] = {0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

bool IsBlue(const std::array<int, 3>& c) { return c[0] < 10 && c[1] < 10 && c[2] > 60; }
bool IsRed(const std::array<int, 3>& c) { return c[0] > 200 && c[1] < 10 && c[2] < 10; }

bool IsAxisColour(const unsigned char* p) {
  return p[0] != p[1] || p[1] != p[2];  // everything else is grey
}

TEST_F(ViewerTest, StartUpScansTheChosenDirectoryAndFallsBackToTheWorkingDirectory) {
  mkdir("Modelle", 0755);
  WriteFile("Modelle/haus.wrl", kEmptyModel);
  WriteFile("here.wrl", kEmptyModel);
  mkdir("models", 0755);
  WriteFile("models/one.wrl", kEmptyModel);

  Init({});
  EXPECT_EQ(modelList.entries, std::vector<std::string>{"Modelle/haus.wrl"});
  EXPECT_TRUE(viewerReady);
  EXPECT_EQ(viewState.eyeTranslation[2], -80.0f);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

  Init({"-dir", "models"});
  EXPECT_EQ(modelList.entries, std::vector<std::string>{"models/one.wrl"});
  Init({"-dir", "nowhere"});
  EXPECT_EQ(modelList.entries, std::vector<std::string>{"./here.wrl"});
}

TEST_F(ViewerTest, LoadingReplacesTheModelAndResetsTheCamera) {
  WriteFile("a.wrl", kEmptyModel);
  WriteFile("b.wrl", kEmptyModel);
  Init({});
  ASSERT_EQ(modelList.Count(), 2);

  SetViewRotation(30, 40, 50);
  ZoomBy(-20);
  LoadModelFromList(1);
  ASSERT_TRUE(currentModel);
  EXPECT_EQ(currentModel->Path(), "./b.wrl");
  EXPECT_EQ(viewState.angles, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(viewState.eyeTranslation[2], -80.0f);

  // The same entry again reads the file again.
  LoadModelFromList(1);
  EXPECT_NE(LogText().find("'./b.wrl'"), LogText().rfind("'./b.wrl'"));
  EXPECT_TRUE(currentModel);

  LoadModelFromList(7);  // no such entry: the model stays
  EXPECT_EQ(currentModel->Path(), "./b.wrl");
}

TEST_F(ViewerTest, MissingFileStillBecomesTheCurrentEmptyModel) {
  WriteFile("gone.wrl", kEmptyModel);
  Init({});
  std::remove("gone.wrl");
  LoadModelFromList(0);
  ASSERT_TRUE(currentModel);
  EXPECT_TRUE(currentModel->Roots().empty());
  EXPECT_NE(LogText().find("nicht gefunden"), std::string::npos) << LogText();
}

TEST_F(ViewerTest, SceneShowsTheAxesWhenSwitchedOnAndKeepsTheCullingSwitch) {
  Init({});
  CreateAxes();
  DrawScene();
  EXPECT_GT(CountPixels(IsAxisColour), 100);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

  renderOptions.culling = true;
  SetCulling(true);
  DrawScene();
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

  renderOptions.showAxes = false;
  DrawScene();
  EXPECT_EQ(CountPixels(IsAxisColour), 0);
  float clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[1], 0.6f);
}

TEST_F(ViewerTest, ModelIsDrawnWithThePolygonModeOfTheSwitch) {
  WriteFile("a.wrl", kEmptyModel);
  Init({});
  LoadModelFromList(0);
  renderOptions.filled = false;
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  DrawScene();
  GLint mode[2];
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_LINE);
  EXPECT_TRUE(currentModel->IsCompiled());
}

// A red texture on the left box; the right box, and in the next model the
// left one, are plain blue and must show no red. The start view shows the
// box centres at x = 200 -+ 57 pixels, y = 181.
TEST_F(ViewerTest, NoShapeOrModelShowsATextureItDoesNotName) {
  WriteFile("rot.ppm", "P3\n2 2\n255\n255 0 0 255 0 0 255 0 0 255 0 0\n");
  const std::string blueBox =
      "Shape { appearance Appearance { material Material { diffuseColor 0 0 1 } } geometry Box { } }";
  WriteFile("a.wrl", "#VRML V2.0 utf8\nGroup { children [\n"
                     "  Transform { translation -3 0 0 children [ Shape {\n"
                     "    appearance Appearance { texture ImageTexture { url \"rot.ppm\" } } geometry Box { } } ] }\n"
                     "  Transform { translation 3 0 0 children [ " + blueBox + " ] } ] }\n");
  WriteFile("b.wrl", "#VRML V2.0 utf8\nTransform { translation -3 0 0 children [ " + blueBox + " ] }\n");
  Init({});
  LoadModelFromList(0);
  DrawScene();
  EXPECT_TRUE(IsRed(PixelAt(143, 181)));
  const auto right = PixelAt(257, 181);
  EXPECT_TRUE(IsBlue(right)) << right[0] << " " << right[1] << " " << right[2];
  LoadModelFromList(1);
  DrawScene();
  const auto left = PixelAt(143, 181);
  EXPECT_TRUE(IsBlue(left)) << left[0] << " " << left[1] << " " << left[2];
}

// A model directory of 100 characters given with -dir, and a texture named
// by an absolute path of 200 characters: the model loads with its texture.
TEST_F(ViewerTest, LongModelDirectoryAndTexturePath) {
  const std::string models = "modelle_" + std::string(100 - 8, 'm');
  mkdir(models.c_str(), 0755);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  const std::string prefix = std::string(here) + "/texturen_";
  const std::string textures = prefix + std::string(200 - prefix.size() - 8, 't');
  ASSERT_EQ(textures.size() + 8, 200u);
  mkdir(textures.c_str(), 0755);
  WriteFile(textures + "/rot.ppm", "P3\n2 2\n255\n255 0 0 255 0 0 255 0 0 255 0 0\n");
  WriteFile(models + "/a.wrl", "#VRML V2.0 utf8\nShape { appearance Appearance { texture ImageTexture { url \"" +
                                   textures + "/rot.ppm\" } } geometry Box { size 8 8 8 } }\n");
  Init({"-dir", models});
  ASSERT_EQ(modelList.entries, std::vector<std::string>{models + "/a.wrl"});
  LoadModelFromList(0);
  DrawScene();
  EXPECT_TRUE(IsRed(PixelAt(200, 181)));
  EXPECT_NE(LogText().find("Lade VRML 2.0 - Datei: '" + models + "/a.wrl'"), std::string::npos) << LogText();
}

// The extent of the pixels that are not grey (the model) in the window.
struct Extent {
  int left = 400, right = -1, bottom = 400, top = -1, count = 0;
};

Extent ColouredExtent() {
  std::vector<unsigned char> pixels(400 * 400 * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 400, 400, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  Extent e;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      const unsigned char* p = &pixels[(y * 400 + x) * 3];
      if (p[0] == p[1] && p[1] == p[2]) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.bottom = std::min(e.bottom, y);
      e.top = std::max(e.top, y);
      ++e.count;
    }
  }
  return e;
}

// A speck and a box far larger than the far plane, both off the origin and
// seen from a turned direction: "f" brings either whole into the window,
// centred, with a little room at the edges; loading starts from the fixed
// start view again.
TEST_F(ViewerTest, KeyFFramesTinyAndHugeModels) {
  const struct {
    const char* size;
    const char* translation;
  } cases[] = {{"0.002 0.001 0.001", "3 2 -1"}, {"4000 2000 2000", "5000 0 -3000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    WriteFile("a.wrl", std::string("#VRML V2.0 utf8\nTransform { translation ") + c.translation +
                           " children [ Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }"
                           " geometry Box { size " + c.size + " } } ] }\n");
    Init({});
    LoadModelFromList(0);
    SetViewRotation(20, -30, 0);
    DrawScene();
    EXPECT_LT(ColouredExtent().count, 10) << "out of view or a speck at the start";
    ApplyKey('f');
    EXPECT_EQ(viewState.angles, (std::array<float, 3>{20, -30, 0}));
    DrawScene();
    const Extent e = ColouredExtent();
    EXPECT_GT(e.left, 0);
    EXPECT_LT(e.right, 399);
    EXPECT_GT(e.bottom, 0);
    EXPECT_LT(e.top, 399);
    EXPECT_GT(std::max(e.right - e.left, e.top - e.bottom), 300);
    EXPECT_NEAR((e.left + e.right) / 2.0, 200.0, 40.0);
    EXPECT_NEAR((e.bottom + e.top) / 2.0, 200.0, 40.0);

    LoadModelFromList(0);
    EXPECT_EQ(viewState.eyeTranslation, (std::array<float, 3>{0, -1, -80}));
    EXPECT_EQ(viewState.nearPlane, 0.5);
    EXPECT_EQ(viewState.farPlane, 500.0);
    EXPECT_EQ(viewState.fogStartOffset, 10.0f);
  }
}

// The project's own models are read to their end with a valid header and a
// top-level node each.
TEST_F(ViewerTest, ShippedModelsLoad) {
  ModelList shipped;
  ScanModelDirectory(std::string(ZOV_SOURCE_DIR) + "/Modelle/", kModelPattern, shipped);
  ASSERT_GE(shipped.Count(), 3);
  for (const auto& path : shipped.entries) {
    Model model(path);
    EXPECT_NE(LogText().find(" - Datei: '" + path + "'"), std::string::npos) << path;
    EXPECT_FALSE(model.Roots().empty()) << path;
  }
}

TEST(ViewerBanner, PrintsTheKeySummaryByteForByte) {
  StdoutCapture capture;
  PrintBanner();
  EXPECT_EQ(capture.Text(),
            "\n======================================\n\tEinstellungen:\nDirection: 2, 4, 6, 8\n"
            "Zoom     : a, A, y, Y\nBenchmark: B\n======================================\n");
}

using ViewerQuitTest = ViewerTest;

TEST_F(ViewerQuitTest, QuitEndsWithStatusZero) {
  Init({});
  CreateAxes();
  EXPECT_EXIT(QuitViewer(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zov
