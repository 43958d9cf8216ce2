// Real models built with Switch, ElevationGrid, Extrusion, PointSet and PROTO:
// zov-render --stats counts the faces and points each draws (a Switch only
// its choice, each generated face set all its quads and caps).
#include <regex>
#include <string>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

using CorpusVrml97Test = TempDirTest;

long Drawn(const std::string& out, const std::string& what) {
  std::smatch match;
  if (!std::regex_search(out, match, std::regex(what + " drawn: ([0-9]+)"))) return -1;
  return std::stol(match[1]);
}

TEST_F(CorpusVrml97Test, FacesAndPointsAreDrawn) {
  const struct {
    const char* file;
    long faces;
    long points;
  } models[] = {
      {"castle-reuse_switch.wrl", 9 * 225, 0},  // nine spheres: the Switch itself shows none
      {"castle-engine/vrml_2/castle-kings_head.wrl", 920, 0},
      {"threejs-elevationGrid2.wrl", 4 * 5, 0},
      {"castle-extrusion_concave_cap.wrl", 2 * (8 + 2) + 2, 0},
      {"threejs-points.wrl", 0, 3},
      {"castle-cones.wrl", 46, 32},
      {"choreonoid-DoubleArmV7-block0_prt.wrl", 28, 64},
      {"castle-proto_ultra_simple.wrl", 6 * 225, 0},     // six spheres, two of them PROTO instances
      {"choreonoid-DoubleArmV7-floor-proto.wrl", 6, 0},  // the floor box inside Humanoid, Joint, Segment
  };
  for (const auto& model : models) {
    SCOPED_TRACE(model.file);
    const std::string path = std::string(ZOV_CORPUS_DIR) + "/" + model.file;
    if (!FileExists(path)) GTEST_SKIP() << "the model corpus (" << ZOV_CORPUS_DIR << ") is not here; skipped";
    const RenderRun run = RunZovRender({"--stats", "--no-axes", "-o", "bild.png", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Drawn(run.out, "faces"), model.faces);
    EXPECT_EQ(Drawn(run.out, "points"), model.points);
  }
}

}  // namespace
}  // namespace zov
