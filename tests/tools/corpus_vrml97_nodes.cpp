// Real models built with Switch, ElevationGrid, Extrusion, PointSet and PROTO:
// zov-render --stats counts the faces and points each draws (a Switch only
// its choice, each generated face set all its quads and caps).
#include "tools/RenderRunner.h"

namespace zov {
namespace {

using CorpusVrml97Test = TempDirTest;

TEST_F(CorpusVrml97Test, FacesAndPointsAreDrawn) {
  const struct {
    const char* file;
    long faces;
    long points;
  } models[] = {
      {"castle-reuse_switch.wrl", 9 * 32 * 16, 0},  // nine spheres: the Switch itself shows none
      {"castle-engine/vrml_2/castle-kings_head.wrl", 2080, 0},
      {"threejs-elevationGrid2.wrl", 4 * 5, 0},
      {"castle-extrusion_concave_cap.wrl", 2 * (8 + 2) + 2, 0},
      {"threejs-points.wrl", 0, 3},
      {"castle-cones.wrl", 70, 32},
      {"choreonoid-DoubleArmV7-block0_prt.wrl", 28, 64},
      {"castle-proto_ultra_simple.wrl", 6 * 32 * 16, 0},  // six spheres, two of them PROTO instances
      {"choreonoid-DoubleArmV7-floor-proto.wrl", 6, 0},   // the floor box inside Humanoid, Joint, Segment
  };
  ForEachCorpusStats(models, [](const auto& model, const RenderRun& run) {
    EXPECT_EQ(DrawnCount(run.out, "faces"), model.faces);
    EXPECT_EQ(DrawnCount(run.out, "points"), model.points);
  });
}

}  // namespace
}  // namespace zov
