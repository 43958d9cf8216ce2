// Switch draws the child whichChoice names, LOD the level its ranges pick
// for the eye's distance; the scene walks see the same child.
#include <GL/gl.h>

#include "common/MatrixProbe.h"
#include "common/TestSupport.h"
#include "scene/DrawnChildren.h"
#include "scene/LodNode.h"
#include "scene/SwitchNode.h"

namespace zov {
namespace {

using SwitchLodTest = GlTest;

// Which of the probes were drawn, as a string of 0 and 1.
std::string Drawn(const std::vector<MatrixProbe>& probes) {
  std::string result;
  for (const auto& p : probes) result += p.seen.empty() ? '0' : '1';
  return result;
}

TEST_F(SwitchLodTest, SwitchDrawsOnlyItsChoice) {
  struct Case {
    int choice;
    const char* drawn;
  };
  for (const Case& c : {Case{-1, "000"}, Case{0, "100"}, Case{2, "001"}, Case{3, "000"}, Case{-7, "000"}}) {
    SCOPED_TRACE(c.choice);
    std::vector<MatrixProbe> probes(3);
    SwitchNode node;
    for (auto& p : probes) node.AddChildren(&p);
    node.whichChoice = c.choice;
    node.Draw();
    EXPECT_EQ(Drawn(probes), c.drawn);
    const ChildRange range = DrawnChildRange(node);
    std::string walked(3, '0');
    for (int i = range.first; i < range.last; ++i) walked[static_cast<std::size_t>(i)] = '1';
    EXPECT_EQ(walked, c.drawn);
  }
}

TEST_F(SwitchLodTest, LodPicksTheLevelForTheEyeDistance) {
  struct Case {
    float eyeZ;  // the model-view translation along -Z
    std::vector<float> range;
    const char* drawn;
  };
  const Case cases[] = {
      {5, {10, 20}, "100"},  {15, {10, 20}, "010"},
      {50, {10, 20}, "001"}, {50, {}, "100"},  // no ranges: the first level
      {50, {10}, "010"},                       // beyond the last range: the level after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eyeZ);
    std::vector<MatrixProbe> probes(3);
    LodNode node;
    for (auto& p : probes) node.AddChildren(&p);
    node.range = c.range;
    node.center = {0, 0, 1};
    glLoadIdentity();
    glTranslatef(0, 0, 1 - c.eyeZ);  // puts the centre c.eyeZ in front of the eye
    node.Draw();
    EXPECT_EQ(Drawn(probes), c.drawn);
    EXPECT_EQ(DrawnChildRange(node).first, node.chosenLevel);
  }
  LodNode two;
  std::vector<MatrixProbe> probes(2);
  for (auto& p : probes) two.AddChildren(&p);
  two.range = {1, 2, 3};
  EXPECT_EQ(two.LevelFor(100), 1) << "more ranges than levels: the last level";
  EXPECT_EQ(LodNode().LevelFor(1), -1);
  LodNode().Draw();  // no children: nothing to draw, no fault
}

}  // namespace
}  // namespace zov
