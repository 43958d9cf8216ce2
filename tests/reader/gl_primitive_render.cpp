// A model of all four primitives, rendered as the viewer sets up its view
// and light: each primitive must cover exactly the part of the image its
// Transform and size give it.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/TestSupport.h"
#include "reader/Model.h"

namespace zov {
namespace {

// The viewport and the read-back buffer are both square, kSize pixels on a side, so a window
// coordinate from gluProject indexes `pixels` directly.
constexpr int kSize = 400;

struct PixelBox {
  // Each edge starts beyond its opposite limit, so the first point found replaces all four by min
  // and max. A box still holding these values has left > right and means nothing was found.
  int left = kSize, right = -1, bottom = kSize, top = -1;
};

using Points = std::vector<std::array<double, 3>>;

// Bits 0, 1 and 2 of the corner number pick the high x, y and z. For example, corner 5 (binary
// 101) gives (x1, y0, z1), and corners 0 and 7 are the two opposite extremes.
Points BoxCorners(double x0, double y0, double z0, double x1, double y1, double z1) {
  Points points;
  for (int corner = 0; corner < 8; ++corner) {
    points.push_back({corner & 1 ? x1 : x0, corner & 2 ? y1 : y0, corner & 4 ? z1 : z0});
  }
  return points;
}

// Points of a horizontal circle, one per degree.
void AddCircle(Points& points, double x, double y, double z, double radius) {
  // The circle lies in the plane of constant y. Its z subtracts the sine, so degree 90 lands at
  // (x, y, z - radius). The result is 360 points, enough to bound the 32-sided polygons the
  // renderer draws.
  for (int degree = 0; degree < 360; ++degree) {
    const double a = degree * M_PI / 180.0;
    points.push_back({x + radius * std::cos(a), y, z - radius * std::sin(a)});
  }
}

// SetUp fixes the view and light. A test draws, reads the frame into `pixels`, then compares where
// pixels were lit (Covered) with where the shape's own points project (Projected).
class PrimitiveRenderTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Vertical field of view of 15 degrees, square aspect. At the distance of 80 set below, one
    // unit of height spans about 19 pixels (200 / (80 * tan 7.5°)).
    gluPerspective(15.0, 1.0, 0.5, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Puts the model's origin 80 units in front of the eye and one unit below the view axis, so
    // the centre pixel falls in the gap between the four primitives.
    glTranslatef(0.0f, -1.0f, -80.0f);
    // A w of 0 makes the light directional, shining from the direction (10, 10, 10).
    const GLfloat position[4] = {10, 10, 10, 0};
    const GLfloat ambient[4] = {0.15f, 0.15f, 0.15f, 1};
    const GLfloat diffuse[4] = {0.85f, 0.85f, 0.85f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    // Lets the colours the model sets while drawing act as the lit material colour.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    // A black background: every lit grey surface is brighter than it.
    glClearColor(0, 0, 0, 1);
    // Clearing before Draw means any non-black pixel afterwards is covered by the model. The depth
    // buffer is cleared too, so depth testing starts from the far plane.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // The pixels covered inside the window [x0, x1) x [y0, y1).
  PixelBox Covered(int x0, int x1, int y0, int y1) const {
    PixelBox box;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // With a pack alignment of 1, rows are stored bottom-up and tightly packed, so row y
        // starts at byte y * kSize * 3. Row 0 is the bottom, the same way up as gluProject's
        // window y.
        const unsigned char* p = &pixels[(y * kSize + x) * 3];
        // Only exact black counts as background. The ambient term of 0.15 keeps even faces turned
        // away from the light above zero.
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
      }
    }
    return box;
  }

  // Where a set of object-space points lands on the screen.
  PixelBox Projected(const std::vector<std::array<double, 3>>& points) const {
    // Reads the matrices and viewport current at call time. It must therefore run under the same
    // modelview and projection the model was drawn with.
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    PixelBox box;
    for (const auto& p : points) {
      GLdouble wx, wy, wz;
      gluProject(p[0], p[1], p[2], modelView, projection, viewport, &wx, &wy, &wz);
      // Flooring maps a window coordinate to the pixel that contains it. For example, x = 123.7
      // falls in pixel 123.
      box.left = std::min(box.left, static_cast<int>(std::floor(wx)));
      box.right = std::max(box.right, static_cast<int>(std::floor(wx)));
      box.bottom = std::min(box.bottom, static_cast<int>(std::floor(wy)));
      box.top = std::max(box.top, static_cast<int>(std::floor(wy)));
    }
    return box;
  }

  void ExpectCovers(const PixelBox& actual, const PixelBox& expected) const {
    // Round shapes are drawn as polygons of 32 sides: allow two pixels.
    EXPECT_NEAR(actual.left, expected.left, 2);
    EXPECT_NEAR(actual.right, expected.right, 2);
    EXPECT_NEAR(actual.bottom, expected.bottom, 2);
    EXPECT_NEAR(actual.top, expected.top, 2);
  }

  // Large enough for one RGB byte triple per viewport pixel.
  std::vector<unsigned char> pixels = std::vector<unsigned char>(kSize * kSize * 3);
};

TEST_F(PrimitiveRenderTest, EachPrimitiveIsVisibleWhereItsTransformPutsIt) {
  Model model(FixturePath("primitives/four_primitives.wrl"));
  ASSERT_EQ(model.Roots().size(), 1u);
  model.Draw();
  // Rows are packed with no padding, matching the index arithmetic in Covered.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

  // Each primitive is searched only in its own quadrant. The lower windows stop 30 rows below the
  // middle, and the cone's window starts there, because the scene's y = 0 projects about 19 pixels
  // below centre.
  const int half = kSize / 2;
  {
    SCOPED_TRACE("Box 2 x 3 x 1 centred at (-5, 5)");
    // A size of 2 x 3 x 1 about (-5, 5, 0) gives x from -6 to -4, y from 3.5 to 6.5 and z from
    // -0.5 to 0.5.
    ExpectCovers(Covered(0, half, half, kSize), Projected(BoxCorners(-6, 3.5, -0.5, -4, 6.5, 0.5)));
  }
  {
    SCOPED_TRACE("Cone of radius 1.5 centred at (5, 4): base at y 3, apex at 5");
    // The apex point plus the base rim bound the cone.
    Points cone{{5, 5, 0}};
    AddCircle(cone, 5, 3, 0, 1.5);
    ExpectCovers(Covered(half, kSize, half - 30, kSize), Projected(cone));
  }
  {
    SCOPED_TRACE("Cylinder of radius 1 from y -5.75 to -4.25 at x -5");
    Points cylinder;
    // The bottom and top rims together bound the cylinder's sides.
    AddCircle(cylinder, -5, -5.75, 0, 1);
    AddCircle(cylinder, -5, -4.25, 0, 1);
    ExpectCovers(Covered(0, half, 0, half - 30), Projected(cylinder));
  }
  {
    SCOPED_TRACE("Sphere of radius 2 centred at (5, -5)");
    Points sphere;
    // The sphere is built as stacked circles of latitude. At angle a the circle sits at height -5
    // + 2 sin a with radius 2 cos a, shrinking to a point at ±90 degrees.
    for (int degree = -90; degree <= 90; ++degree) {
      const double a = degree * M_PI / 180.0;
      AddCircle(sphere, 5, -5 + 2 * std::sin(a), 0, 2 * std::cos(a));
    }
    ExpectCovers(Covered(half, kSize, 0, half - 30), Projected(sphere));
  }
  // Nothing is drawn at the centre, between the four.
  const unsigned char* centre = &pixels[(half * kSize + half) * 3];
  // Summing the three channels checks the pixel is pure black.
  EXPECT_EQ(centre[0] + centre[1] + centre[2], 0);
}

}  // namespace
}  // namespace zov
