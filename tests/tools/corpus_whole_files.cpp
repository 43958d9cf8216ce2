// Real models with nodes at the top level or punctuation written without
// spaces: zov-render --stats counts the faces they draw. Models whose
// texture urls are relative to them ("textures/oak.png") load the texture.
#include <regex>
#include <string>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

using WholeFileFacesTest = TempDirTest;

TEST_F(WholeFileFacesTest, TopLevelAndUnspacedFilesDrawTheirFaces) {
  const struct {
    const char* file;
    long faces;
  } models[] = {
      {"castle-cubes_mesh.wrl", 3072},        // 512 cubes at the top level
      {"castle-simplest_sphere_2.wrl", 225},  // a top-level Shape
      {"kicad-R_0201_0603Metric.wrl", 276},   // top-level Shapes, "Shape{" and "0,1,2,-1"
      {"threejs-creaseAngle.wrl", 24},        // unspaced punctuation
      {"threejs-crystal.wrl", 12},            // unspaced punctuation
      {"choreonoid-Labo1-rack1.wrl", 504},    // a group of 55 parts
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
  }
}

TEST_F(WholeFileFacesTest, TextureUrlsRelativeToTheModelAreFound) {
  for (const char* file :
       {"choreonoid-house-cassette.wrl", "choreonoid-house-floor.wrl", "choreonoid-house-table.wrl"}) {
    SCOPED_TRACE(file);
    const std::string path = std::string(ZOV_CORPUS_DIR) + "/" + file;
    if (!FileExists(path)) GTEST_SKIP() << "the model corpus (" << ZOV_CORPUS_DIR << ") is not here; skipped";
    const RenderRun run = RunZovRender({"--stats", "--no-axes", "-o", "bild.png", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("textures loaded: 1"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace zov
