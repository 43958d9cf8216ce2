// zov-render on hostile models, as a user or a file manager's thumbnailer
// would meet them: each kept fixture of tests/fixtures/fuzz, then a plain
// model in the same run. The run ends well within its time and memory, and
// the plain model's image is the one it has alone.
#include <algorithm>
#include <cstdio>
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
  void RenderThenPlain(const std::string& model, const std::vector<std::string>& options = {}) {
    std::vector<std::string> arguments = {ZOV_RENDER_BINARY, "--no-axes"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"-o", "bilder", model, "plain.wrl"});
    const ChildOutcome run = RunProgram(arguments, "render.out", "render.err", kTimeLimitSeconds);
    std::printf("%s\n", Describe(model, run).c_str());
    EXPECT_EQ(run.exitStatus, 0) << ReadFile("render.err");
    EXPECT_FALSE(run.timedOut);
    if (kMeasuredRun) EXPECT_LT(run.peakKb, kPeakLimitKb);
    const RgbImage plain = LoadPng("bilder/plain.png");
    const RgbImage& alone = Alone(options);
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
