// The Sphere under "#zov:OldGeometry": its GLU quadric's life, its grey or
// appearance colour, texture coordinates only with an appearance, and a
// resolution of 15 x 15 whatever the radius. (The sphere VRML97 defines:
// gl_vrml97_meshes.cpp.)
//
// The GLU quadric constructor and destructor are wrapped here: each call is
// counted and passed on to GLU itself, so the sphere still draws for real.
#include <GL/glu.h>
#include <dlfcn.h>

#include <algorithm>
#include <vector>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/SphereNode.h"
#include "scene/primitive_feedback.h"

namespace {
std::vector<GLUquadric*> quadricsMade;
std::vector<GLUquadric*> quadricsDeleted;
}  // namespace

extern "C" {

GLUquadric* gluNewQuadric() {
  using Fn = GLUquadric* (*)();
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "gluNewQuadric"));
  GLUquadric* q = real();
  quadricsMade.push_back(q);
  return q;
}

void gluDeleteQuadric(GLUquadric* q) {
  using Fn = void (*)(GLUquadric*);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "gluDeleteQuadric"));
  quadricsDeleted.push_back(q);
  real(q);
}

}  // extern "C"

namespace zov {
namespace {

// A stand-in appearance: sets a colour of its own and counts its drawings.
class TestAppearance : public Node {
 public:
  void Draw() override {
    ++draws;
    glColor3f(1.0f, 0.0f, 0.0f);
  }
  int draws = 0;
};

// What GLU draws for a sphere of the given radius at 15 slices and stacks.
std::vector<CapturedPolygon> ReferenceSphere(float radius, bool texture) {
  GLUquadric* q = gluNewQuadric();
  gluQuadricTexture(q, texture ? GL_TRUE : GL_FALSE);
  auto polygons = CapturePolygons([&] { gluSphere(q, radius, 15, 15); });
  gluDeleteQuadric(q);
  return polygons;
}

void ExpectSamePositions(const std::vector<CapturedPolygon>& a, const std::vector<CapturedPolygon>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t p = 0; p < a.size(); ++p) {
    ASSERT_EQ(a[p].size(), b[p].size());
    for (std::size_t v = 0; v < a[p].size(); ++v) {
      EXPECT_TRUE(Near(a[p][v].position, b[p][v].position, 1e-5f)) << "polygon " << p;
      EXPECT_TRUE(Near(a[p][v].normal, b[p][v].normal, 1e-5f)) << "polygon " << p;
    }
  }
}

TEST_F(GlTest, EachSphereMakesOneQuadricAndDeletesItOnce) {
  const std::size_t made = quadricsMade.size();
  const std::size_t deleted = quadricsDeleted.size();
  {
    SphereNode a(true);
    SphereNode b(true);
    b.radius = 3.0f;
    b.Build();
    b.Build();
    a.Draw();
    glFinish();  // render now, while the driver can still compile its shaders
    ASSERT_EQ(quadricsMade.size(), made + 2);
    EXPECT_EQ(quadricsDeleted.size(), deleted);
    EXPECT_EQ(a.quadric.get(), quadricsMade[made]);
    EXPECT_EQ(b.quadric.get(), quadricsMade[made + 1]);
  }
  ASSERT_EQ(quadricsDeleted.size(), deleted + 2);
  std::vector<GLUquadric*> madeHere(quadricsMade.begin() + made, quadricsMade.end());
  std::vector<GLUquadric*> deletedHere(quadricsDeleted.begin() + deleted, quadricsDeleted.end());
  std::sort(madeHere.begin(), madeHere.end());
  std::sort(deletedHere.begin(), deletedHere.end());
  EXPECT_EQ(madeHere, deletedHere);
}

TEST_F(GlTest, ASphereSharedThroughUseIsOneQuadricDeletedWithTheModel) {
  WriteFile("spheres.wrl",
            "#VRML V2.0 utf8\n"
            "#zov:OldGeometry\n"
            "Group { children [\n"
            "  Shape { geometry DEF Ball Sphere { radius 2 } }\n"
            "  Shape { geometry USE Ball }\n"
            "  Shape { geometry Sphere { } }\n"
            "] }\n");
  const std::size_t made = quadricsMade.size();
  const std::size_t deleted = quadricsDeleted.size();
  {
    Model model("spheres.wrl");
    model.Draw();
    glFinish();
    EXPECT_EQ(quadricsMade.size(), made + 2);
  }
  EXPECT_EQ(quadricsDeleted.size(), deleted + 2);
}

TEST_F(GlTest, SphereWithoutAppearanceIsGreyAndKeepsTheCurrentTextureCoordinate) {
  SphereNode sphere(true);
  glTexCoord2f(0.25f, 0.75f);
  const auto polygons = CapturePolygons([&] { sphere.Draw(); });
  ExpectSamePositions(polygons, ReferenceSphere(1.0f, false));
  for (const auto& polygon : polygons) {
    for (const auto& v : polygon) {
      EXPECT_FLOAT_EQ(v.colour[0], 0.8f);
      EXPECT_FLOAT_EQ(v.colour[2], 0.8f);
      EXPECT_FLOAT_EQ(v.tex[0], 0.25f);
      EXPECT_FLOAT_EQ(v.tex[1], 0.75f);
    }
  }
}

TEST_F(GlTest, SphereWithAppearanceDrawsItAndGetsGeneratedTextureCoordinates) {
  SphereNode sphere(true);
  TestAppearance appearance;
  sphere.SetAppearance(&appearance);
  glTexCoord2f(0.25f, 0.75f);
  const auto polygons = CapturePolygons([&] { sphere.Draw(); });
  EXPECT_EQ(appearance.draws, 3);  // once per capture pass
  const auto reference = ReferenceSphere(1.0f, true);
  ExpectSamePositions(polygons, reference);
  float sMin = 1, sMax = 0, tMin = 1, tMax = 0;
  for (std::size_t p = 0; p < polygons.size(); ++p) {
    for (std::size_t v = 0; v < polygons[p].size(); ++v) {
      const auto& tex = polygons[p][v].tex;
      EXPECT_EQ(tex, reference[p][v].tex);
      EXPECT_FLOAT_EQ(polygons[p][v].colour[0], 1.0f);
      EXPECT_FLOAT_EQ(polygons[p][v].colour[1], 0.0f);
      sMin = std::min(sMin, tex[0]);
      sMax = std::max(sMax, tex[0]);
      tMin = std::min(tMin, tex[1]);
      tMax = std::max(tMax, tex[1]);
    }
  }
  EXPECT_FLOAT_EQ(sMin, 0.0f);
  EXPECT_FLOAT_EQ(sMax, 1.0f);
  EXPECT_FLOAT_EQ(tMin, 0.0f);
  EXPECT_FLOAT_EQ(tMax, 1.0f);
}

class SphereRadiusTest : public GlTest, public ::testing::WithParamInterface<float> {};

TEST_P(SphereRadiusTest, UsesFifteenSlicesAndStacksWhateverTheRadius) {
  SphereNode sphere(true);
  sphere.radius = GetParam();
  sphere.Build();
  EXPECT_EQ(sphere.slices, 15);
  EXPECT_EQ(sphere.stacks, 15);
  ExpectSamePositions(CapturePolygons([&] { sphere.Draw(); }), ReferenceSphere(GetParam(), false));
}

INSTANTIATE_TEST_SUITE_P(Radii, SphereRadiusTest, ::testing::Values(0.5f, 1.0f, 6.0f));

}  // namespace
}  // namespace zov
