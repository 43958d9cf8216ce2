// Real exported models whose Normal nodes are short and addressed through
// normalIndex or by point: zov-render --stats must count every face drawn.
#include <regex>
#include <string>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

using ExporterNormalsTest = TempDirTest;

TEST_F(ExporterNormalsTest, EveryFaceIsDrawn) {
  const struct {
    const char* file;
    long faces;
  } models[] = {
      {"threejs-meshWithTexture.wrl", 32},
      {"choreonoid-tank.wrl", 5014},
      {"choreonoid-AizuWheel-casters_body.wrl", 84},
  };
  for (const auto& model : models) {
    SCOPED_TRACE(model.file);
    const std::string path = std::string(ZOV_CORPUS_DIR) + "/" + model.file;
    if (!FileExists(path)) GTEST_SKIP() << "the model corpus (" << ZOV_CORPUS_DIR << ") is not here; skipped";
    const RenderRun run = RunZovRender({"--stats", "--no-axes", "-o", "bild.png", path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.out, match, std::regex("faces drawn: ([0-9]+)"))) << run.out;
    EXPECT_EQ(std::stol(match[1]), model.faces);
    EXPECT_EQ(LogText().find("nicht gezeichnet"), std::string::npos) << LogText();
  }
}

}  // namespace
}  // namespace zov
