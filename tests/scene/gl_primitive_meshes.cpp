// Meshes of Box, Cone and Cylinder as OpenGL receives them under
// "#zov:OldGeometry": positions, normals, texture coordinates, winding and
// draw order, read back through feedback mode. (The meshes VRML97 defines:
// gl_vrml97_meshes.cpp.)
#include <GL/gl.h>

#include <cmath>
#include <ostream>
#include <string>

#include "common/TestSupport.h"
#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/primitive_feedback.h"

namespace zov {
namespace {

// Converts the 18-degree steps of the 20-segment rings below to radians.
constexpr float kPi = 3.14159265358979f;

// Vector helpers for the normal checks; Length is the square root of a vector's dot product with
// itself.
Vec3f Sub(const Vec3f& a, const Vec3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vec3f& a, const Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vec3f& a) { return std::sqrt(Dot(a, a)); }

// Every vertex must carry the 0.8 grey of a shape drawn without an appearance; only red, green and
// blue are checked, not alpha.
void ExpectGreyDefault(const std::vector<CapturedPolygon>& polygons) {
  for (const auto& polygon : polygons) {
    for (const auto& v : polygon) {
      EXPECT_NEAR(v.colour[0], 0.8f, 1e-6f);
      EXPECT_NEAR(v.colour[1], 0.8f, 1e-6f);
      EXPECT_NEAR(v.colour[2], 0.8f, 1e-6f);
    }
  }
}

// ---------------------------------------------------------------- Box

struct BoxVertex {
  // Index into the test's corners array.
  int corner;
  // Index into the test's four-entry texture coordinate table.
  int tex;
  // The normal the vertex must carry, which may belong to the previous face.
  Vec3f normal;
};

// Each drawn quad as four corners with the texture coordinate and normal each
// should carry. The strip's leading edge keeps the normal of the face before.
std::vector<std::vector<BoxVertex>> ExpectedBoxQuads() {
  const Vec3f front{0, 0, 1}, top{0, 1, 0}, back{0, 0, -1}, bottom{0, -1, 0};
  const Vec3f left{-1, 0, 0}, right{1, 0, 0};
  // The first four quads are the strip's front, top, back and bottom faces; the last two are the
  // left and right quads. In the second quad, corners 3 and 2 come from the strip's shared edge,
  // so they keep front's normal while 7 and 6 carry top's.
  return {
      {{0, 0, front}, {1, 1, front}, {3, 3, front}, {2, 2, front}},
      {{3, 3, front}, {2, 2, front}, {7, 3, top}, {6, 2, top}},
      {{7, 3, top}, {6, 2, top}, {4, 3, back}, {5, 2, back}},
      {{4, 3, back}, {5, 2, back}, {0, 3, bottom}, {1, 2, bottom}},
      {{0, 1, left}, {3, 2, left}, {7, 3, left}, {4, 0, left}},
      {{5, 1, right}, {6, 2, right}, {2, 3, right}, {1, 0, right}},
  };
}

// The direction each quad faces, in the same order as ExpectedBoxQuads; it checks the winding
// regardless of the vertex normals.
Vec3f QuadOutward(int quad) {
  const Vec3f outward[6] = {{0, 0, 1}, {0, 1, 0}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
  return outward[quad];
}

struct BoxCase {
  Vec3f size;
};
// Lets gtest name the parameter in failure messages.
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << "size " << c.size.x << " " << c.size.y << " " << c.size.z;
}

class BoxMeshTest : public GlTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxMeshTest, DrawsStripFacesThenSideQuadsWithTheirNormalsAndTextureCoordinates) {
  const Vec3f s = GetParam().size;
  BoxNode box(true);
  // SetSize is skipped for 2 x 2 x 2, so that case checks the size the box is given when it is
  // constructed.
  if (s.x != 2 || s.y != 2 || s.z != 2) box.SetSize(s.x, s.y, s.z);
  const Vec3f h{s.x / 2, s.y / 2, s.z / 2};
  // Corners 0 to 3 lie on the +z face, going from (-x, -y) counterclockwise; corners 4 to 7 are
  // the same points on the -z face.
  const Vec3f corners[8] = {{-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z},
                            {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}};
  // Indexed by BoxVertex::tex: 0 is (0, 0), 1 is (1, 0), 2 is (1, 1) and 3 is (0, 1).
  const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

  const auto polygons = CapturePolygons([&] { box.Draw(); });
  ASSERT_EQ(polygons.size(), 12u);  // 4 strip quads and 2 quads, two triangles each
  ExpectGreyDefault(polygons);
  const auto quads = ExpectedBoxQuads();
  for (std::size_t t = 0; t < polygons.size(); ++t) {
    // Triangles come in pairs per quad: triangle 5, for example, is the second half of quad 2, the
    // back face.
    const int quad = static_cast<int>(t / 2);
    SCOPED_TRACE("triangle " + std::to_string(t));
    // The normal implied by the vertex order must point out of the box, meaning counterclockwise
    // as seen from outside.
    EXPECT_TRUE(Near(WindingNormal(polygons[t]), QuadOutward(quad)));
    for (const auto& v : polygons[t]) {
      bool found = false;
      for (const BoxVertex& e : quads[quad]) {
        // Vertices are matched to their expected corner by position, because the feedback order
        // within a triangle is not fixed by the expectations.
        if (!Near(v.position, corners[e.corner])) continue;
        found = true;
        EXPECT_TRUE(Near(v.normal, e.normal, 1e-5f)) << "corner " << e.corner;
        EXPECT_EQ(v.tex[0], tex[e.tex][0]) << "corner " << e.corner;
        EXPECT_EQ(v.tex[1], tex[e.tex][1]) << "corner " << e.corner;
      }
      EXPECT_TRUE(found) << "a vertex off the corners of quad " << quad;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoxMeshTest,
                         ::testing::Values(BoxCase{{2, 2, 2}}, BoxCase{{2, 4, 6}}, BoxCase{{0.5f, 3, 1}}));

// A height of zero flattens the front, right, back and left faces to zero area, so their normals
// are zero; bottom and top keep their unit normals.
TEST_F(GlTest, BoxWithAZeroComponentHasZeroNormalsForCollapsedFacesButDrawsEveryVertex) {
  BoxNode box(true);
  box.SetSize(2, 0, 2);
  EXPECT_TRUE(Near(box.faceNormals[kBoxFront], {0, 0, 0}));
  EXPECT_TRUE(Near(box.faceNormals[kBoxRight], {0, 0, 0}));
  EXPECT_TRUE(Near(box.faceNormals[kBoxBack], {0, 0, 0}));
  EXPECT_TRUE(Near(box.faceNormals[kBoxLeft], {0, 0, 0}));
  EXPECT_TRUE(Near(box.faceNormals[kBoxBottom], {0, -1, 0}));
  EXPECT_TRUE(Near(box.faceNormals[kBoxTop], {0, 1, 0}));

  // All twelve triangles are still emitted, each lying flat at y = 0.
  const auto polygons = CapturePolygons([&] { box.Draw(); });
  ASSERT_EQ(polygons.size(), 12u);
  for (const auto& polygon : polygons) {
    for (const auto& v : polygon) EXPECT_FLOAT_EQ(v.position.y, 0.0f);
  }
}

// ---------------------------------------------------------------- Cone

// A side face normal faces out at the middle of its segment and up, and is
// perpendicular to the segment's ring edge and to the slant edge.
void ExpectSlantNormal(const Vec3f& n, int segment, const Vec3f& a, const Vec3f& b, const Vec3f& apex) {
  SCOPED_TRACE("segment " + std::to_string(segment));
  EXPECT_NEAR(Length(n), 1.0f, 1e-5f);
  EXPECT_NEAR(Dot(n, Sub(b, a)), 0.0f, 1e-5f);
  EXPECT_NEAR(Dot(n, Sub(apex, a)), 0.0f, 1e-5f);
  // The angle at the middle of the segment, such as 9 degrees for segment 0.
  const float middle = (segment + 0.5f) * 18.0f * kPi / 180.0f;
  // Angles turn from +x towards -z, which is why z is the negated sine.
  const Vec3f outward{std::cos(middle), 0.0f, -std::sin(middle)};
  const Vec3f horizontal{n.x, 0.0f, n.z};
  // The dot product equals the length only when the horizontal part points exactly along outward,
  // not away from it.
  EXPECT_NEAR(Dot(horizontal, outward), Length(horizontal), 1e-5f);
  // A side normal points upward, or is flat for a degenerate cone.
  EXPECT_GE(n.y, 0.0f);
}

struct ConeCase {
  float radius;
  float height;
};
void PrintTo(const ConeCase& c, std::ostream* os) { *os << "radius " << c.radius << " height " << c.height; }

class ConeMeshTest : public GlTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeMeshTest, StandsOnTheBaseWithOutwardSideThenADownwardBase) {
  const ConeCase c = GetParam();
  ConeNode cone(true);
  // Build is called after each field change; the default 2 x 1 cone is not rebuilt, so the
  // constructed mesh is checked as it is.
  if (c.radius != 2.0f || c.height != 1.0f) {
    cone.bottomRadius = c.radius;
    cone.Build();
    cone.height = c.height;
    cone.Build();
  }
  const Vec3f apex{0, c.height, 0};
  EXPECT_TRUE(Near(cone.oldMesh->apex, apex));
  EXPECT_TRUE(Near(cone.oldMesh->ring[0], {c.radius, 0, 0}));
  // Ring point 5 is 5 x 18 = 90 degrees round.
  EXPECT_TRUE(Near(cone.oldMesh->ring[5], {0, 0, -c.radius}));  // a quarter turn from +x towards -z
  EXPECT_TRUE(Near(cone.oldMesh->ring[10], {-c.radius, 0, 0}));
  for (int i = 0; i < 20; ++i) {
    // Segment i runs from ring point i to i + 1, so segment 19 wraps around to ring point 0.
    ExpectSlantNormal(cone.oldMesh->normals[i], i, cone.oldMesh->ring[i], cone.oldMesh->ring[(i + 1) % 20],
                      apex);
  }
  // Index 20, after the twenty side normals, holds the base normal.
  EXPECT_TRUE(Near(cone.oldMesh->normals[20], {0, -1, 0}));

  const auto polygons = CapturePolygons([&] { cone.Draw(); });
  // Twenty side triangles, then twenty base triangles.
  ASSERT_EQ(polygons.size(), 40u);
  ExpectGreyDefault(polygons);
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE("side triangle " + std::to_string(k));
    const auto& t = polygons[k];
    EXPECT_TRUE(Near(t[0].position, apex));
    EXPECT_TRUE(Near(t[1].position, cone.oldMesh->ring[k]));
    EXPECT_TRUE(Near(t[2].position, cone.oldMesh->ring[(k + 1) % 20]));
    // The apex carries the first segment's normal, each ring point the
    // normal of the segment after it, the closing points that of the last.
    EXPECT_TRUE(Near(t[0].normal, cone.oldMesh->normals[0], 1e-5f));
    // For k = 5, ring point 5 gets normals[6] and ring point 6 gets normals[7]; for k = 18 and 19
    // both indices are clamped to 19.
    EXPECT_TRUE(Near(t[1].normal, cone.oldMesh->normals[k == 19 ? 19 : k + 1], 1e-5f));
    EXPECT_TRUE(Near(t[2].normal, cone.oldMesh->normals[k >= 18 ? 19 : k + 2], 1e-5f));
    // Side triangles wind counterclockwise as seen from above and outside.
    EXPECT_GT(WindingNormal(t).y, 0.0f);
  }
  for (int k = 20; k < 40; ++k) {
    SCOPED_TRACE("base triangle " + std::to_string(k));
    EXPECT_TRUE(Near(polygons[k][0].position, {0, 0, 0}));
    for (const auto& v : polygons[k]) {
      EXPECT_FLOAT_EQ(v.position.y, 0.0f);
      EXPECT_TRUE(Near(v.normal, {0, -1, 0}, 1e-5f));
    }
    // The base winds so that it faces down, out of the cone.
    EXPECT_TRUE(Near(WindingNormal(polygons[k]), {0, -1, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConeMeshTest,
                         ::testing::Values(ConeCase{2, 1}, ConeCase{1, 2}, ConeCase{3, 0.5f}));

// Classifies each drawn triangle as bottom ("B", every vertex at y = -h),
// base ("b", every vertex at y = 0), top ("T", at y = +h) or side ("S") and
// names the runs in draw order, such as "B20 S40 T20".
std::string DrawOrder(const std::vector<CapturedPolygon>& polygons, float h) {
  std::string order;
  std::string last;
  int run = 0;
  // Appends the finished run, with a space only between runs; an empty run adds nothing.
  auto flush = [&] {
    if (run > 0) order += (order.empty() ? "" : " ") + last + std::to_string(run);
  };
  for (const auto& polygon : polygons) {
    bool bottom = true, base = true, top = true;
    for (const auto& v : polygon) {
      bottom = bottom && std::fabs(v.position.y + h) < 1e-5f;
      base = base && std::fabs(v.position.y) < 1e-5f;
      top = top && std::fabs(v.position.y - h) < 1e-5f;
    }
    // The first matching kind wins; only with h = 0 could a triangle match more than one.
    const std::string kind = bottom ? "B" : base ? "b" : top ? "T" : "S";
    // A change of kind closes the run, so B, B, S gives "B2 S1".
    if (kind != last) {
      flush();
      last = kind;
      run = 0;
    }
    ++run;
  }
  // The last run is closed here; no polygons at all give "".
  flush();
  return order;
}

struct SwitchCase {
  bool side;
  bool top;
  bool bottom;
  // The cone ignores the top flag, so these orders only list its side and base.
  const char* coneOrder;
  const char* cylinderOrder;
};
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << "side " << c.side << " top " << c.top << " bottom " << c.bottom;
}

class SwitchTest : public GlTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, ConeAndCylinderDrawOnlyTheirSwitchedOnPartsInOrder) {
  const SwitchCase c = GetParam();
  ConeNode cone(true);
  // The cone has no top switch; c.top only reaches the cylinder.
  cone.side = c.side;
  cone.bottom = c.bottom;
  CylinderNode cylinder(true);
  cylinder.side = c.side;
  cylinder.top = c.top;
  cylinder.bottom = c.bottom;
  // 1.0 is the default height of both shapes: the cone's base is at y = 0 and counts as "b", while
  // the cylinder's caps are at -1 and +1.
  EXPECT_EQ(DrawOrder(CapturePolygons([&] { cone.Draw(); }), 1.0f), c.coneOrder);
  EXPECT_EQ(DrawOrder(CapturePolygons([&] { cylinder.Draw(); }), 1.0f), c.cylinderOrder);

  // With nothing to draw the grey default colour is still set.
  glColor3f(0, 0, 1);
  cone.Draw();
  glFinish();  // render now, while the driver can still compile its shaders
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // Red was 0 and blue was 1 before the draw, so 0.8 in both shows the grey was set.
  EXPECT_FLOAT_EQ(colour[0], 0.8f);
  EXPECT_FLOAT_EQ(colour[2], 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest,
                         ::testing::Values(SwitchCase{true, true, true, "S20 b20", "B20 S40 T20"},
                                           SwitchCase{true, false, false, "S20", "S40"},
                                           SwitchCase{false, true, true, "b20", "B20 T20"},
                                           SwitchCase{false, false, false, "", ""}));

// ---------------------------------------------------------------- Cylinder

void ExpectSideNormal(const Vec3f& n, int segment, const Vec3f& a, const Vec3f& b) {
  SCOPED_TRACE("segment " + std::to_string(segment));
  EXPECT_NEAR(Length(n), 1.0f, 1e-5f);
  // Cylinder side normals are exactly horizontal.
  EXPECT_NEAR(n.y, 0.0f, 1e-6f);
  EXPECT_NEAR(Dot(n, Sub(b, a)), 0.0f, 1e-5f);
  const float middle = (segment + 0.5f) * 18.0f * kPi / 180.0f;
  // Unlike the cone, the normal must equal the outward direction at the segment's middle.
  EXPECT_TRUE(Near(n, {std::cos(middle), 0.0f, -std::sin(middle)}, 1e-5f));
}

// ConeCase is reused as radius and height.
class CylinderMeshTest : public GlTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(CylinderMeshTest, SpansTwiceItsHeightWithCapsFacingOutwards) {
  const float r = GetParam().radius;
  const float h = GetParam().height;
  CylinderNode cylinder(true);
  if (r != 2.0f || h != 1.0f) {
    cylinder.radius = r;
    cylinder.Build();
    cylinder.height = h;
    cylinder.Build();
  }
  // The rings sit at +h and -h, so the cylinder's full extent is twice its height field.
  EXPECT_TRUE(Near(cylinder.oldMesh->topRing[0], {r, h, 0}));
  EXPECT_TRUE(Near(cylinder.oldMesh->bottomRing[5], {0, -h, -r}));
  // Indices 20 and 21, after the side normals, hold the bottom and top normals.
  EXPECT_TRUE(Near(cylinder.oldMesh->normals[20], {0, -1, 0}));
  EXPECT_TRUE(Near(cylinder.oldMesh->normals[21], {0, 1, 0}));
  for (int i = 0; i < 20; ++i) {
    ExpectSideNormal(cylinder.oldMesh->normals[i], i, cylinder.oldMesh->topRing[i],
                     cylinder.oldMesh->topRing[(i + 1) % 20]);
  }

  const auto polygons = CapturePolygons([&] { cylinder.Draw(); });
  // An assertion, so the fixed indices below hold: triangles 0-19 are the bottom, 20-59 the side
  // and 60-79 the top.
  ASSERT_EQ(DrawOrder(polygons, h), "B20 S40 T20");
  ExpectGreyDefault(polygons);
  for (int k = 0; k < 20; ++k) {
    EXPECT_TRUE(Near(polygons[k][0].position, {0, -h, 0}));
    EXPECT_TRUE(Near(polygons[k][0].normal, {0, -1, 0}, 1e-5f));
    EXPECT_TRUE(Near(WindingNormal(polygons[k]), {0, -1, 0}));
    EXPECT_TRUE(Near(polygons[60 + k][0].position, {0, h, 0}));
    EXPECT_TRUE(Near(polygons[60 + k][0].normal, {0, 1, 0}, 1e-5f));
    EXPECT_TRUE(Near(WindingNormal(polygons[60 + k]), {0, 1, 0}));
  }
  for (int t = 20; t < 60; ++t) {
    // Two triangles per side quad: triangles 20 and 21 form quad 0, and triangle 59 belongs to
    // quad 19.
    const int quad = (t - 20) / 2;
    SCOPED_TRACE("side triangle " + std::to_string(t));
    const float middle = (quad + 0.5f) * 18.0f * kPi / 180.0f;
    const Vec3f winding = WindingNormal(polygons[t]);
    // The winding normal must point mostly outward at the quad's middle.
    EXPECT_GT(winding.x * std::cos(middle) - winding.z * std::sin(middle), 0.9f);
    for (const auto& v : polygons[t]) {
      // Ring point 0 starts the strip with the first normal and closes it
      // with the last; ring point j >= 1 carries the normal of segment j - 1.
      int j = -1;
      for (int i = 0; i < 20; ++i) {
        // The top and bottom ring points share an index, so a vertex on either ring gives the same
        // j.
        if (Near(v.position, cylinder.oldMesh->topRing[i]) ||
            Near(v.position, cylinder.oldMesh->bottomRing[i]))
          j = i;
      }
      ASSERT_GE(j, 0);
      // In quad 0, ring point 0 expects normals[0]; in quad 19 it expects normals[19]; ring point
      // 7 always expects normals[6].
      const int expected = j == 0 ? (quad == 0 ? 0 : 19) : j - 1;
      EXPECT_TRUE(Near(v.normal, cylinder.oldMesh->normals[expected], 1e-5f)) << "ring point " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CylinderMeshTest,
                         ::testing::Values(ConeCase{2, 1}, ConeCase{1, 2}, ConeCase{0.5f, 3}));

}  // namespace
}  // namespace zov
