// The coordinate axes as OpenGL receives them, read back in feedback mode.
#include <GL/gl.h>

#include <vector>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "viewer/CoordinateAxes.h"

namespace zov {
namespace {

struct Primitive {
  GLenum kind;                               // GL_LINES or GL_TRIANGLES
  std::vector<std::array<float, 3>> points;  // object coordinates
  std::array<float, 3> colour;
};

// An orthographic view of [-10, 10] on a 400 x 400 viewport, looking down -Z:
// window = (object + 10) * 20 for x and y; depth = (10 - z) / 20.
class AxesTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    glViewport(0, 0, 400, 400);
    glMatrixMode(GL_PROJECTION);
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }

  std::vector<Primitive> Feedback(CoordinateAxes& axes) {
    std::vector<Primitive> out;
    for (const FeedbackPrimitive& drawn : RecordFeedback([&] { axes.Draw(); })) {
      Primitive p{};
      if (drawn.token == GL_LINE_TOKEN || drawn.token == GL_LINE_RESET_TOKEN) {
        p.kind = GL_LINES;
      } else if (drawn.token == GL_POLYGON_TOKEN) {
        p.kind = GL_TRIANGLES;
      } else {
        ADD_FAILURE() << "unexpected token " << static_cast<GLenum>(drawn.token);
        break;
      }
      for (const FeedbackVertex& v : drawn.vertices) {
        const auto& w = v.position;
        p.points.push_back({w[0] / 20 - 10, w[1] / 20 - 10, 10 - w[2] * 20});
        p.colour = {v.color[0], v.color[1], v.color[2]};
      }
      out.push_back(p);
    }
    return out;
  }
};

void ExpectPoint(const std::array<float, 3>& p, float x, float y, float z) {
  EXPECT_NEAR(p[0], x, 1e-3);
  EXPECT_NEAR(p[1], y, 1e-3);
  EXPECT_NEAR(p[2], z, 1e-3);
}

TEST_F(AxesTest, RedGreenBlueAxesAlongPlusXYZWithFourTicksEach) {
  CoordinateAxes axes;
  const auto drawn = Feedback(axes);
  ASSERT_EQ(drawn.size(), 15u);
  const std::array<float, 3> colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Where the unit X direction lands for each axis.
  const std::array<float, 3> directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE(axis);
    const auto& d = directions[axis];
    const Primitive& line = drawn[axis * 5];
    EXPECT_EQ(line.kind, static_cast<GLenum>(GL_LINES));
    ExpectPoint(line.points[0], 0, 0, 0);
    ExpectPoint(line.points[1], 5 * d[0], 5 * d[1], 5 * d[2]);
    for (int tick = 1; tick <= 4; ++tick) {
      const Primitive& t = drawn[axis * 5 + tick];
      EXPECT_EQ(t.kind, static_cast<GLenum>(GL_TRIANGLES));
      ASSERT_EQ(t.points.size(), 3u);
      EXPECT_EQ(t.colour, colours[axis]);
      // The third corner lies on the axis at the tick's distance, lifted by
      // 0.1 across it.
      const auto& apex = t.points[2];
      const float along = apex[0] * d[0] + apex[1] * d[1] + apex[2] * d[2];
      EXPECT_NEAR(along, static_cast<float>(tick), 1e-3);
    }
    EXPECT_EQ(line.colour, colours[axis]);
  }
  // The X axis exactly as given.
  ExpectPoint(drawn[1].points[0], 0.9f, -0.1f, -0.1f);
  ExpectPoint(drawn[1].points[1], 1.1f, -0.1f, 0.1f);
  ExpectPoint(drawn[1].points[2], 1.0f, 0.1f, 0.0f);
  ExpectPoint(drawn[4].points[0], 3.9f, -0.1f, -0.1f);
}

// The replay is compared through pixels: Mesa's feedback mode passes over
// the triangles of a replayed list.
TEST_F(AxesTest, FirstDrawCompilesOneListThatLaterDrawsReplay) {
  const auto render = [](CoordinateAxes& axes) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    axes.Draw();
    std::vector<unsigned char> pixels(400 * 400 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 400, 400, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  };
  CoordinateAxes axes;
  EXPECT_FALSE(axes.IsCompiled());
  const auto first = render(axes);
  ASSERT_TRUE(axes.IsCompiled());
  const unsigned list = axes.DisplayList();
  EXPECT_TRUE(glIsList(list));
  const auto again = render(axes);
  EXPECT_EQ(axes.DisplayList(), list);
  EXPECT_EQ(again, first);
  // Row 200 lies just off the red line: it is red only where a tick is.
  EXPECT_EQ(first[(200 * 400 + 220) * 3], 255);
  EXPECT_EQ(first[(200 * 400 + 230) * 3], 0);
  GLint matrixDepth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrixDepth);
  EXPECT_EQ(matrixDepth, 1);
}

TEST_F(AxesTest, WireframeDrawsTheTicksAsOutlines) {
  CoordinateAxes axes;
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  const auto drawn = Feedback(axes);
  int lines = 0;
  for (const auto& p : drawn) lines += p.kind == GL_LINES ? 1 : 0;
  EXPECT_EQ(lines, static_cast<int>(drawn.size()));
  // Per axis one line and three edges for each of the four ticks; the Z
  // axis points at the viewer, where its ticks still have visible edges.
  EXPECT_EQ(drawn.size(), 3u * (1 + 4 * 3));
}

}  // namespace
}  // namespace zov
