// PointSet: one unlit point per coordinate in its own colour; lighting comes
// back afterwards.
#include <GL/gl.h>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "scene/PointSetNode.h"
#include "scene/VertexDataNode.h"

namespace zov {
namespace {

using PointSetTest = GlTest;

// The three coordinates and two colours let one test check both how many points are counted and
// what is drawn.
TEST_F(PointSetTest, PointsInTheirColoursUnlit) {
  VertexDataNode coords, colors;
  const float points[] = {0, 0, 0, 0.5f, 0, 0, 0, 0.5f, 0};
  const float rgb[] = {1, 0, 0, 0, 1, 0};  // one colour short
  coords.SetValues(points, 9);
  colors.SetValues(rgb, 6);
  PointSetNode set;
  set.SetCoord(coords);
  // With only coordinates set, each of the three points is counted.
  EXPECT_EQ(set.DrawnPointCount(), 3);
  set.SetColor(colors);
  EXPECT_EQ(set.DrawnPointCount(), 2) << "a point without its colour is left out";

  // Lighting is on before drawing, so the check below shows that Draw leaves it enabled, while the
  // captured colours are the plain values with alpha 1.
  glEnable(GL_LIGHTING);
  const auto drawn = CaptureFeedback([&] { set.Draw(); });
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].token, GL_POINT_TOKEN);
  EXPECT_EQ(drawn[0].vertices[0].color, (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_EQ(drawn[1].vertices[0].color, (std::array<float, 4>{0, 1, 0, 1}));
  // The second point drawn has the second coordinate's x of 0.5, so it is the third, colourless
  // point that is dropped.
  EXPECT_NEAR(drawn[1].vertices[0].position[0], 0.5f, 1e-3);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  glDisable(GL_LIGHTING);
}

}  // namespace
}  // namespace zov
