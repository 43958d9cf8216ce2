// Real models with nodes at the top level or punctuation written without
// spaces: zov-render --stats counts the faces they draw. Models whose
// texture urls are relative to them ("textures/oak.png") load the texture.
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
      {"castle-simplest_sphere_2.wrl", 512},  // a top-level Shape
      {"kicad-R_0201_0603Metric.wrl", 276},   // top-level Shapes, "Shape{" and "0,1,2,-1"
      {"threejs-creaseAngle.wrl", 24},        // unspaced punctuation
      {"threejs-crystal.wrl", 12},            // unspaced punctuation
      {"choreonoid-Labo1-rack1.wrl", 624},    // a group of 55 parts
  };
  ForEachCorpusStats(models, [](const auto& model, const RenderRun& run) {
    const long faces = DrawnCount(run.out, "faces");
    ASSERT_GE(faces, 0) << run.out;
    EXPECT_EQ(faces, model.faces);
  });
}

TEST_F(WholeFileFacesTest, TextureUrlsRelativeToTheModelAreFound) {
  const struct {
    const char* file;
  } models[] = {
      {"choreonoid-house-cassette.wrl"}, {"choreonoid-house-floor.wrl"}, {"choreonoid-house-table.wrl"}};
  ForEachCorpusStats(models, [](const auto&, const RenderRun& run) {
    EXPECT_NE(run.out.find("textures loaded: 1"), std::string::npos) << run.out;
  });
}

}  // namespace
}  // namespace zov
