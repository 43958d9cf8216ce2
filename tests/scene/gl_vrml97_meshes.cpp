// The meshes of Box, Cone, Cylinder and Sphere as VRML97 defines them, read
// back through feedback mode with a textured appearance: every vertex lies
// on the primitive's surface, centred on the origin, carries the surface's
// normal and the texture coordinate VRML97 gives that point, and every
// polygon faces outwards.
#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "common/TestSupport.h"
#include "scene/AppearanceNode.h"
#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/SphereNode.h"
#include "scene/primitive_feedback.h"

namespace zov {
namespace {

constexpr float kTolerance = 2e-3f;
constexpr double kPi = 3.141592653589793;

// A texture that binds nothing: the appearance names one, so the geometry
// sends texture coordinates.
class StubTexture : public Node {
 public:
  void Draw() override {}
};

struct Textured {
  StubTexture texture;
  AppearanceNode appearance;
  Textured() {
    appearance.texture = &texture;
    appearance.hasTexture = true;
  }
};

// The share of a turn round the y axis from the back (-z), counter-clockwise
// seen from above.
double Turn(double x, double z) {
  const double u = std::atan2(-x, -z) / (2 * kPi);
  return u < 0 ? u + 1 : u;
}

// s on the seam may be 0 or 1.
void ExpectTurn(float s, double x, double z) {
  const double u = Turn(x, z);
  EXPECT_TRUE(std::fabs(s - u) < kTolerance || std::fabs(s - u + 1) < kTolerance ||
              std::fabs(s - u - 1) < kTolerance)
      << "s " << s << " for the turn " << u;
}

float Dot(const Vec3f& a, const Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3f Centroid(const CapturedPolygon& polygon) {
  Vec3f c;
  for (const auto& v : polygon) {
    c.x += v.position.x / polygon.size();
    c.y += v.position.y / polygon.size();
    c.z += v.position.z / polygon.size();
  }
  return c;
}

// A disc of radius r at height y facing `up`: the image's right along +x,
// its top towards -z on a top disc and towards +z on a bottom disc.
void ExpectDisc(const CapturedPolygon& polygon, float r, float y, bool up) {
  const Vec3f n{0, up ? 1.0f : -1.0f, 0};
  EXPECT_TRUE(Near(WindingNormal(polygon), n, kTolerance));
  for (const auto& v : polygon) {
    EXPECT_NEAR(v.position.y, y, kTolerance);
    EXPECT_TRUE(Near(v.normal, n, kTolerance));
    EXPECT_NEAR(v.tex[0], 0.5f + v.position.x / (2 * r), kTolerance);
    EXPECT_NEAR(v.tex[1], 0.5f + (up ? -1 : 1) * v.position.z / (2 * r), kTolerance);
  }
}

struct RoundCase {
  float radius;
  float height;
};
void PrintTo(const RoundCase& c, std::ostream* os) { *os << "radius " << c.radius << " height " << c.height; }

class RoundMeshTest : public GlTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundMeshTest, CylinderIsCentredWithARoundSideWrappedFromTheBack) {
  const float r = GetParam().radius, h = GetParam().height;
  Textured textured;
  CylinderNode cylinder;
  cylinder.radius = r;
  cylinder.height = h;
  cylinder.SetAppearance(&textured.appearance);
  const auto polygons = CapturePolygons([&] { cylinder.Draw(); });
  int side = 0, caps = 0;
  for (const auto& polygon : polygons) {
    const Vec3f winding = WindingNormal(polygon);
    if (std::fabs(winding.y) > 0.99f) {
      ++caps;
      ExpectDisc(polygon, r, winding.y > 0 ? h / 2 : -h / 2, winding.y > 0);
      continue;
    }
    ++side;
    EXPECT_GT(Dot(winding, Centroid(polygon)), 0.0f);
    for (const auto& v : polygon) {
      const Vec3f p = v.position;
      EXPECT_NEAR(std::hypot(p.x, p.z), r, kTolerance);
      EXPECT_NEAR(std::fabs(p.y), h / 2, kTolerance);
      EXPECT_TRUE(Near(v.normal, {p.x / r, 0, p.z / r}, kTolerance));
      EXPECT_NEAR(v.tex[1], p.y > 0 ? 1.0f : 0.0f, kTolerance);
      ExpectTurn(v.tex[0], p.x, p.z);
    }
  }
  EXPECT_EQ(side, 2 * kRoundSlices);
  EXPECT_EQ(caps, 2 * kRoundSlices);
}

TEST_P(RoundMeshTest, ConeIsCentredWithASmoothSlantWrappedFromTheBack) {
  const float r = GetParam().radius, h = GetParam().height;
  Textured textured;
  ConeNode cone;
  cone.bottomRadius = r;
  cone.height = h;
  cone.SetAppearance(&textured.appearance);
  const auto polygons = CapturePolygons([&] { cone.Draw(); });
  const float slant = std::hypot(r, h);
  int side = 0, base = 0;
  for (const auto& polygon : polygons) {
    const Vec3f winding = WindingNormal(polygon);
    if (winding.y < -0.99f) {
      ++base;
      ExpectDisc(polygon, r, -h / 2, false);
      continue;
    }
    ++side;
    EXPECT_GT(Dot(winding, Centroid(polygon)), 0.0f);
    for (const auto& v : polygon) {
      const Vec3f p = v.position;
      if (std::fabs(p.y - h / 2) < kTolerance) {  // the apex
        EXPECT_NEAR(v.tex[1], 1.0f, kTolerance);
        EXPECT_NEAR(v.normal.y, r / slant, kTolerance);
        continue;
      }
      EXPECT_NEAR(p.y, -h / 2, kTolerance);
      EXPECT_NEAR(std::hypot(p.x, p.z), r, kTolerance);
      EXPECT_TRUE(Near(v.normal, {h * p.x / (r * slant), r / slant, h * p.z / (r * slant)}, kTolerance));
      EXPECT_NEAR(v.tex[1], 0.0f, kTolerance);
      ExpectTurn(v.tex[0], p.x, p.z);
    }
  }
  EXPECT_EQ(side, kRoundSlices);
  EXPECT_EQ(base, kRoundSlices);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoundMeshTest,
                         ::testing::Values(RoundCase{1, 2}, RoundCase{0.5f, 4}, RoundCase{3, 1}));

TEST_F(GlTest, SphereHasPolesOnYAndWrapsFromTheBackSouthToNorth) {
  for (const float radius : {1.0f, 2.5f}) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    Textured textured;
    SphereNode sphere;
    sphere.radius = radius;
    sphere.SetAppearance(&textured.appearance);
    const auto polygons = CapturePolygons([&] { sphere.Draw(); });
    EXPECT_GE(static_cast<int>(polygons.size()), 2 * kRoundSlices * (kSphereStacks - 2));
    for (const auto& polygon : polygons) {
      const Vec3f winding = WindingNormal(polygon);
      if (Dot(winding, winding) > 0.5f) {
        EXPECT_GT(Dot(winding, Centroid(polygon)), 0.0f);
      }
      for (const auto& v : polygon) {
        const Vec3f p = v.position;
        EXPECT_NEAR(std::sqrt(Dot(p, p)), radius, kTolerance);
        EXPECT_TRUE(Near(v.normal, {p.x / radius, p.y / radius, p.z / radius}, kTolerance));
        EXPECT_NEAR(v.tex[1], std::acos(-p.y / radius) / kPi, kTolerance);
        if (std::hypot(p.x, p.z) > 0.01f) ExpectTurn(v.tex[0], p.x, p.z);
      }
    }
  }
}

// Each face shows the whole image upright seen from outside with +y up; the
// top face's image top lies towards -z, the bottom's towards +z.
TEST_F(GlTest, BoxShowsTheWholeImageUprightOnEveryFace) {
  struct Face {
    Vec3f normal, right, up;
  };
  const Face faces[6] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                         {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  Textured textured;
  BoxNode box;
  box.SetSize(2, 4, 6);
  const Vec3f size{2, 4, 6};
  box.SetAppearance(&textured.appearance);
  const auto polygons = CapturePolygons([&] { box.Draw(); });
  ASSERT_EQ(polygons.size(), 12u);
  int seen[6] = {};
  for (const auto& polygon : polygons) {
    const Vec3f winding = WindingNormal(polygon);
    for (int f = 0; f < 6; ++f) {
      const Face& face = faces[f];
      if (!Near(winding, face.normal, kTolerance)) continue;
      ++seen[f];
      const float width = std::fabs(Dot(size, face.right));
      const float height = std::fabs(Dot(size, face.up));
      for (const auto& v : polygon) {
        EXPECT_TRUE(Near(v.normal, face.normal, kTolerance)) << "face " << f;
        EXPECT_NEAR(v.tex[0], 0.5f + Dot(v.position, face.right) / width, kTolerance) << "face " << f;
        EXPECT_NEAR(v.tex[1], 0.5f + Dot(v.position, face.up) / height, kTolerance) << "face " << f;
      }
    }
  }
  for (int f = 0; f < 6; ++f) EXPECT_EQ(seen[f], 2) << "face " << f;
}

// Without a texture the primitives send no texture coordinates: the
// current one stays.
TEST_F(GlTest, UntexturedPrimitivesKeepTheCurrentTextureCoordinate) {
  BoxNode box;
  ConeNode cone;
  CylinderNode cylinder;
  SphereNode sphere;
  for (GeometryNode* shape : {static_cast<GeometryNode*>(&box), static_cast<GeometryNode*>(&cone),
                              static_cast<GeometryNode*>(&cylinder), static_cast<GeometryNode*>(&sphere)}) {
    SCOPED_TRACE(shape->type);
    glTexCoord2f(0.25f, 0.75f);
    for (const auto& polygon : CapturePolygons([&] { shape->Draw(); })) {
      for (const auto& v : polygon) {
        EXPECT_FLOAT_EQ(v.tex[0], 0.25f);
        EXPECT_FLOAT_EQ(v.tex[1], 0.75f);
      }
    }
  }
}

}  // namespace
}  // namespace zov
