// Real exported models whose Normal nodes are short and addressed through
// normalIndex or by point: zov-render --stats must count every face drawn.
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
  ForEachCorpusStats(models, [this](const auto& model, const RenderRun& run) {
    const long faces = DrawnCount(run.out, "faces");
    ASSERT_GE(faces, 0) << run.out;
    EXPECT_EQ(faces, model.faces);
    EXPECT_EQ(LogText().find("nicht gezeichnet"), std::string::npos) << LogText();
  });
}

}  // namespace
}  // namespace zov
