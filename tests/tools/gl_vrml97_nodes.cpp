// The VRML97 nodes as zov-render draws them, checked by pixels of small
// fixtures: Switch choices, LOD levels by distance, a Viewpoint under a
// Transform, an ElevationGrid with a colour per quad, a twisted Extrusion
// with caps, a PointSet with colours. Lighting and fog are off, so each
// shape shows its plain colour.
#include <regex>

#include "tools/Hues.h"
#include "tools/RenderRunner.h"

namespace zov {
namespace {

class Vrml97NodesTest : public TempDirTest {
 protected:
  // Renders the fixture with the extra options and checks each probe.
  void ExpectHues(const std::string& fixture, std::vector<std::string> options,
                  const std::vector<Probe>& probes) {
    options.insert(options.end(), {"--no-lighting", "--no-fog", "--no-axes", "-o", "bild.png",
                                   FixturePath("vrml97/" + fixture)});
    const RenderRun run = RunZovRender(options);
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbImage image = LoadPng("bild.png");
    for (const Probe& p : probes) {
      EXPECT_STREQ(Name(HueAt(image, p.x, p.y)), Name(p.hue)) << fixture << " at " << p.x << ", " << p.y;
    }
  }

  long Stat(const std::string& fixture, const std::string& what) {
    const RenderRun run = RunZovRender({"--stats", "-o", "bild.png", FixturePath("vrml97/" + fixture)});
    std::smatch match;
    if (!std::regex_search(run.out, match, std::regex(what + " drawn: ([0-9]+)"))) return -1;
    return std::stol(match[1]);
  }
};

// The start camera: 19 pixels per unit at the origin's depth, y = 0 at row 219.
TEST_F(Vrml97NodesTest, SwitchDrawsNothingTheFirstOrTheThirdChoice) {
  ExpectHues("switch.wrl", {}, {{105, 219, Hue::kGrey}, {200, 219, Hue::kRed}, {295, 219, Hue::kBlue}});
  EXPECT_EQ(Stat("switch.wrl", "faces"), 2 * 6);
}

TEST_F(Vrml97NodesTest, LodLevelFollowsTheEyeDistance) {
  ExpectHues("lod.wrl", {}, {{143, 219, Hue::kBlue}, {257, 219, Hue::kGreen}});
  ExpectHues("lod.wrl", {"--zoom", "40"}, {{124, 238, Hue::kRed}, {276, 238, Hue::kGreen}});
}

TEST_F(Vrml97NodesTest, ViewpointUnderATransform) {
  ExpectHues("viewpoints.wrl", {"--viewpoint", "2"}, {{200, 200, Hue::kRed}, {20, 20, Hue::kGrey}});
  ExpectHues("viewpoints.wrl", {"--viewpoint", "1"}, {{200, 200, Hue::kGrey}});
  const RenderRun run =
      RunZovRender({"--viewpoint", "3", "-o", "bild.png", FixturePath("vrml97/viewpoints.wrl")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no Viewpoint number 3"), std::string::npos) << run.err;
}

TEST_F(Vrml97NodesTest, ElevationGridColoursEachQuad) {
  ExpectHues(
      "elevation-quads.wrl", {"--viewpoint", "1"},
      {{135, 135, Hue::kRed}, {265, 135, Hue::kGreen}, {135, 265, Hue::kBlue}, {265, 265, Hue::kYellow}});
  EXPECT_EQ(Stat("elevation-quads.wrl", "faces"), 4);
}

// With culling, the middle shows green only when the end cap faces up: a
// missing or inward cap would let the view through to the back of the begin
// cap, which is culled.
TEST_F(Vrml97NodesTest, TwistedExtrusionHasOutwardCaps) {
  ExpectHues("extrusion-twisted.wrl", {"--viewpoint", "1", "--culling"},
             {{200, 200, Hue::kGreen}, {10, 10, Hue::kGrey}});
  EXPECT_EQ(Stat("extrusion-twisted.wrl", "faces"), 8 + 2);
}

TEST_F(Vrml97NodesTest, PointSetDrawsEachPointInItsColour) {
  ExpectHues("pointset.wrl", {}, {{162, 200, Hue::kRed}, {200, 200, Hue::kGreen}, {238, 200, Hue::kBlue}});
  EXPECT_EQ(Stat("pointset.wrl", "points"), 3);
}

}  // namespace
}  // namespace zov
