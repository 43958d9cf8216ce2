// zov-render on hostile models, as a user or a file manager's thumbnailer
// would meet them: each kept fixture of tests/fixtures/fuzz, then a plain
// model in the same run. The run ends well within its time and memory, and
// the plain model's image is the one it has alone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "common/ChildProcess.h"
#include "tools/RenderRunner.h"

namespace zov {
namespace {

// The whole run, the OpenGL context included.
constexpr long kPeakLimitKb = 300 * 1024;
// Far above what a run takes; only a run that hangs reaches it.
constexpr double kTimeLimitSeconds = 120;

const char* const kPlainModel =
    "#VRML V2.0 utf8\n"
    "Shape { appearance Appearance { material Material { diffuseColor 0 1 0 } } geometry Box { } }\n";

class HostileModelsTest : public TempDirTest {
 protected:
  // Runs zov-render on `model` and then on the plain model, into the
  // directory "bilder"; checks the run and the plain model's image.
  void RenderThenPlain(const std::string& model, const std::vector<std::string>& options = {},
                       const std::string& label = "") {
    const RgbImage& alone = Alone(options);  // before the run: it writes log.zov too
    std::vector<std::string> arguments = {ZOV_RENDER_BINARY, "--no-axes"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"-o", "bilder", model, "plain.wrl"});
    const ChildOutcome run = RunProgram(arguments, "render.out", "render.err", kTimeLimitSeconds);
    std::printf("%s\n", Describe(label.empty() ? model : label, run).c_str());
    EXPECT_EQ(run.exitStatus, 0) << ReadFile("render.err");
    EXPECT_FALSE(run.timedOut);
    if (kMeasuredRun) {
      EXPECT_LT(run.peakKb, kPeakLimitKb);
    }
    const RgbImage plain = LoadPng("bilder/plain.png");
    EXPECT_LE(CountDifferingPixels(plain, alone), AllowedDifferingPixels(alone));
  }

  // The plain model's image drawn alone with the same options.
  const RgbImage& Alone(const std::vector<std::string>& options) {
    const std::string key = options.empty() ? "" : options[0];
    auto found = aloneImages.find(key);
    if (found != aloneImages.end()) return found->second;
    std::vector<std::string> arguments = {"--no-axes"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"-o", "alone.png", "plain.wrl"});
    EXPECT_EQ(RunZovRender(arguments).status, 0);
    return aloneImages[key] = LoadPng("alone.png");
  }

  void SetUp() override {
    TempDirTest::SetUp();
    WriteFile("plain.wrl", kPlainModel);
  }

  std::map<std::string, RgbImage> aloneImages;
};

// An Extrusion at its own point budget: a circle of 2000 points swept along
// 1000 spine points, 4 million triangles from about 40 KB.
std::string LargeExtrusion() {
  std::string cross, spine;
  for (int i = 0; i < 2000; ++i) {
    const double a = i * 6.283185307179586 / 2000;
    cross += std::to_string(std::cos(a)).substr(0, 6) + " " + std::to_string(std::sin(a)).substr(0, 6) + ", ";
  }
  for (int i = 0; i < 1000; ++i) spine += "0 " + std::to_string(i * 0.01).substr(0, 5) + " 0, ";
  return "Extrusion { crossSection [ " + cross + "] spine [ " + spine + "] }";
}

std::string Header() { return "#VRML V2.0 utf8\n"; }

// Generated hostile models, each as the issue of its kind describes it; the
// first words of the line each logs.
struct GeneratedCase {
  const char* name;
  std::function<void()> write;  // writes hostile.wrl (and the files it names)
  const char* logged;
};

std::vector<GeneratedCase> GeneratedCases() {
  return {
      {"one Extrusion of 4 million triangles",
       [] { WriteFile("hostile.wrl", Header() + "Shape { geometry " + LargeExtrusion() + " }\n"); },
       "Geometrie: mehr als"},
      {"ten such Extrusions",
       [] {
         std::string text = Header();
         for (int i = 0; i < 10; ++i) text += "Shape { geometry " + LargeExtrusion() + " }\n";
         WriteFile("hostile.wrl", text);
       },
       "Geometrie: mehr als"},
      {"ten PROTO instances of one",
       [] {
         std::string text = Header() + "PROTO Rohr [] { Shape { geometry " + LargeExtrusion() + " } }\n";
         for (int i = 0; i < 10; ++i) text += "Rohr { }\n";
         WriteFile("hostile.wrl", text);
       },
       "Geometrie: mehr als"},
      {"one Inlined 500 times",
       [] {
         WriteFile("rohr.wrl", Header() + "Shape { geometry " + LargeExtrusion() + " }\n");
         std::string text = Header();
         for (int i = 0; i < 500; ++i) text += "Inline { url \"rohr.wrl\" }\n";
         WriteFile("hostile.wrl", text);
       },
       "Geometrie: mehr als"},
      {"a Background of 300000 sky angles",
       [] {
         std::string angles;
         for (int i = 0; i < 300000; ++i) angles += "1e-5 ";
         WriteFile("hostile.wrl", Header() + "Background { skyColor [ 0 0 1, 1 1 1 ] skyAngle [ " + angles + "] }\n");
       },
       "Geometrie: mehr als"},
      {"a Text of 30000 glyphs",
       [] { WriteFile("hostile.wrl", Header() + "Shape { geometry Text { string \"" + std::string(30000, 'H') + "\" } }\n"); },
       "Text: mehr als"},
      {"2000 PointLights over 2000 Boxes",
       [] {
         std::string text = Header() + "NavigationInfo { headlight FALSE }\n";
         for (int i = 0; i < 2000; ++i) {
           const std::string x = std::to_string(i % 50), y = std::to_string(i / 50);
           text += "PointLight { location " + x + " " + y + " 1 radius 3 }\n";
           text += "Transform { translation " + x + " " + y + " 0 children Shape { geometry Box { } } }\n";
         }
         WriteFile("hostile.wrl", text);
       },
       "Mehr als 256 Lichter"},
      {"a non-convex star of 3000 corners crossing itself everywhere",
       [] {
         std::string points, corners;
         for (int i = 0; i < 3000; ++i) {
           const double angle = 6.283185307179586 * ((i * 1499) % 3000) / 3000.0;
           points += std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0, ";
           corners += std::to_string(i) + " ";
         }
         WriteFile("hostile.wrl", Header() + "Shape { geometry IndexedFaceSet { convex FALSE coord Coordinate { point [ " +
                                      points + "] } coordIndex [ " + corners + "-1 ] } }\n");
       },
       "Flaechen kreuzen sich"},
  };
}

TEST_F(HostileModelsTest, GeneratedHostileModelsRenderWithOneLineAndTheNextModelDrawsAsAlone) {
  for (const GeneratedCase& c : GeneratedCases()) {
    SCOPED_TRACE(c.name);
    c.write();
    RenderThenPlain("hostile.wrl", {}, c.name);
    const std::string log = ReadFile("log.zov");
    const std::size_t at = log.find(c.logged);
    EXPECT_NE(at, std::string::npos) << log.substr(0, 2000);
    EXPECT_EQ(log.find(c.logged, at + 1), std::string::npos) << "logged more than once";
  }
}

// A driver that offers no buffer objects (an OpenGL 1.4 one): large sets
// are drawn from client arrays in the display list, and the picture is the
// same.
TEST_F(HostileModelsTest, ADriverWithoutBufferObjectsDrawsTheSamePicture) {
  std::string points, faces;
  for (int i = 0; i <= 700; ++i) points += std::to_string(i) + " 0 0, " + std::to_string(i) + " 60 0, ";
  for (int i = 0; i < 700; ++i) {
    const int a = 2 * i;
    faces += std::to_string(a) + " " + std::to_string(a + 2) + " " + std::to_string(a + 3) + " " +
             std::to_string(a + 1) + " -1 ";
  }
  WriteFile("gross.wrl", Header() + "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
                                    "  geometry IndexedFaceSet { coord Coordinate { point [ " + points +
                             "] } coordIndex [ " + faces + "] } }\n");
  const std::vector<std::string> arguments = {ZOV_RENDER_BINARY, "--no-axes", "--fit", "-o", "bild.png",
                                              "gross.wrl"};
  ASSERT_EQ(RunProgram(arguments, "render.out", "render.err", kTimeLimitSeconds).exitStatus, 0);
  const RgbImage withBuffers = LoadPng("bild.png");
  const ChildOutcome old =
      RunProgram(arguments, "render.out", "render.err", kTimeLimitSeconds,
                 {"MESA_GL_VERSION_OVERRIDE=1.4", "MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_buffer_object"});
  ASSERT_EQ(old.exitStatus, 0) << ReadFile("render.err");
  EXPECT_LE(CountDifferingPixels(LoadPng("bild.png"), withBuffers), AllowedDifferingPixels(withBuffers));
}

TEST_F(HostileModelsTest, EveryKeptFixtureRendersAndTheNextModelDrawsAsAlone) {
  std::vector<std::string> models;
  CollectModelFiles(FixturePath("fuzz"), models);
  std::sort(models.begin(), models.end());
  ASSERT_FALSE(models.empty());
  for (const std::string& model : models) {
    SCOPED_TRACE(model);
    RenderThenPlain(model);
    RenderThenPlain(model, {"--fit"});
  }
}

}  // namespace
}  // namespace zov
