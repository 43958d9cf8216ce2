#include <GL/gl.h>

#include <array>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "scene/AppearanceNode.h"
#include "scene/GroupingNode.h"
#include "scene/LookRules.h"
#include "scene/MaterialNode.h"
#include "scene/SurfaceState.h"
#include "scene/TextureTransformNode.h"
#include "textures/TexturedQuad.h"

namespace zov {
namespace {

using AppearanceNodeTest = GlTest;

std::array<float, 4> CurrentColour() {
  std::array<float, 4> colour{};
  glGetFloatv(GL_CURRENT_COLOR, colour.data());
  return colour;
}

std::array<float, 16> TextureMatrix() {
  std::array<float, 16> m{};
  glGetFloatv(GL_TEXTURE_MATRIX, m.data());
  return m;
}

const std::array<float, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(AppearanceNodeTest, AMaterialSetsItsDiffuseColourWithAlphaFromTheTransparencyUnclamped) {
  struct Case {
    const char* what;
    void (*set)(MaterialNode&);
    std::array<float, 4> colour;
  };
  const Case cases[] = {
      {"defaults", [](MaterialNode&) {}, {0.8f, 0.8f, 0.8f, 1.0f}},
      {"transparency 0.25", [](MaterialNode& m) { m.SetTransparency(0.25f); }, {0.8f, 0.8f, 0.8f, 0.75f}},
      {"transparency 1.5", [](MaterialNode& m) { m.SetTransparency(1.5f); }, {0.8f, 0.8f, 0.8f, -0.5f}},
      {"colour after transparency",
       [](MaterialNode& m) {
         m.SetTransparency(0.5f);
         m.SetDiffuseColor(1, 0, 0.25f);
       },
       {1.0f, 0.0f, 0.25f, 0.5f}},
      {"ambientIntensity", [](MaterialNode& m) { m.SetAmbientIntensity(0.9f); }, {0.8f, 0.8f, 0.8f, 1.0f}},
  };
  for (const Case& c : cases) {
    MaterialNode material;
    c.set(material);
    glColor4f(0, 0, 0, 0);
    material.Draw();
    EXPECT_EQ(CurrentColour(), c.colour) << c.what;
  }
}

TEST_F(AppearanceNodeTest, TheMaterialColourIsTheColourDrawn) {
  MaterialNode material;
  material.SetDiffuseColor(0, 1, 0);
  AppearanceNode appearance;
  appearance.material = &material;
  appearance.hasMaterial = true;
  TexturedQuad quad;
  quad.SetAppearance(&appearance);
  glClear(GL_COLOR_BUFFER_BIT);
  quad.Draw();
  EXPECT_EQ(PixelAt(200, 200), (std::array<int, 3>{0, 255, 0}));
}

// Two shapes sharing the appearance through USE draw it twice.
TEST_F(AppearanceNodeTest, WithoutMaterialAGreyDefaultIsMadeOnceAndKept) {
  AppearanceNode appearance;
  appearance.Draw();
  ASSERT_TRUE(appearance.hasMaterial);
  EXPECT_TRUE(appearance.OwnsMaterial());
  Node* made = appearance.material;
  EXPECT_EQ(made->type, kMaterialType);
  EXPECT_EQ(CurrentColour(), (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1.0f}));
  glColor3f(0, 0, 0);
  appearance.Draw();
  EXPECT_EQ(appearance.material, made);
  EXPECT_EQ(CurrentColour(), (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1.0f}));
  EXPECT_FALSE(appearance.OwnsTextureTransform());  // untextured: no transform made
}

std::array<float, 4> FrontMaterial(GLenum which) {
  std::array<float, 4> value{};
  glGetMaterialfv(GL_FRONT, which, value.data());
  return value;
}

// In a model that is not old, a shape without material is unlit white (the
// Shape switches lighting off): no default material is made.
TEST_F(AppearanceNodeTest, WithoutMaterialANewModelDrawsWhiteWithTheDefaultSurface) {
  CurrentLook() = LookRules{false, false};
  MaterialNode glowing;
  glowing.emissiveColor = {0, 1, 0};
  ForgetSurface();
  glowing.Draw();
  EXPECT_EQ(FrontMaterial(GL_EMISSION), (std::array<float, 4>{0, 1, 0, 1}));
  AppearanceNode appearance;
  appearance.Draw();
  EXPECT_FALSE(appearance.hasMaterial);
  EXPECT_EQ(CurrentColour(), (std::array<float, 4>{1, 1, 1, 1}));
  EXPECT_EQ(FrontMaterial(GL_EMISSION), (std::array<float, 4>{0, 0, 0, 1}));
  CurrentLook() = LookRules{};
}

// Into a display list being compiled, the surface goes only where it
// changes; drawn at once it is sent every time.
TEST_F(AppearanceNodeTest, TheSurfaceIsSentOnlyWhenItChanges) {
  MaterialNode shiny;
  shiny.specularColor = {1, 1, 1};
  shiny.shininess = 0.5f;
  const GLfloat black[4] = {0, 0, 0, 1};
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE_AND_EXECUTE);
  ForgetSurface();
  shiny.Draw();
  EXPECT_EQ(FrontMaterial(GL_SPECULAR), (std::array<float, 4>{1, 1, 1, 1}));
  GLfloat exponent = 0;
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &exponent);
  EXPECT_FLOAT_EQ(exponent, 64.0f);
  // Changed behind the cache's back, the state is left alone while the
  // same surface is asked for, and set again once it is forgotten.
  glMaterialfv(GL_FRONT, GL_SPECULAR, black);
  shiny.Draw();
  EXPECT_EQ(FrontMaterial(GL_SPECULAR), (std::array<float, 4>{0, 0, 0, 1}));
  ForgetSurface();
  shiny.Draw();
  EXPECT_EQ(FrontMaterial(GL_SPECULAR), (std::array<float, 4>{1, 1, 1, 1}));
  glEndList();
  glDeleteLists(list, 1);
  glMaterialfv(GL_FRONT, GL_SPECULAR, black);
  shiny.Draw();
  EXPECT_EQ(FrontMaterial(GL_SPECULAR), (std::array<float, 4>{1, 1, 1, 1}));
}

TEST_F(AppearanceNodeTest, OnlyATexturedAppearanceLoadsTheTextureMatrix) {
  glMatrixMode(GL_TEXTURE);
  glTranslatef(0.5f, 0, 0);
  glMatrixMode(GL_MODELVIEW);
  const std::array<float, 16> shifted = TextureMatrix();
  AppearanceNode plain;
  plain.Draw();
  EXPECT_EQ(TextureMatrix(), shifted);

  GroupNode textureStandIn;  // any node can stand in the texture slot
  AppearanceNode textured;
  textured.texture = &textureStandIn;
  textured.hasTexture = true;
  textured.Draw();
  EXPECT_EQ(TextureMatrix(), kIdentity);
  EXPECT_TRUE(textured.OwnsTextureTransform());
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

// A USE may put any node into a slot: it is drawn through Node, nothing more.
TEST_F(AppearanceNodeTest, NodesOfAnotherTypeInTheSlotsAreOnlyDrawn) {
  TextureTransformNode transform;
  transform.SetTranslation(0.25f, 0);
  MaterialNode material;
  material.SetDiffuseColor(0, 0, 1);
  GroupNode group;
  AppearanceNode appearance;
  appearance.material = &transform;
  appearance.hasMaterial = true;
  appearance.texture = &material;
  appearance.hasTexture = true;
  appearance.textureTransform = &group;
  appearance.hasTextureTransform = true;
  appearance.Draw();
  EXPECT_FLOAT_EQ(TextureMatrix()[12], 0.25f);
  EXPECT_EQ(CurrentColour(), (std::array<float, 4>{0, 0, 1, 1}));
  EXPECT_FALSE(appearance.OwnsMaterial());
}

// A geometry in its own appearance's material slot would draw itself again
// and again; the inner drawing of the appearance is passed over.
TEST_F(AppearanceNodeTest, AnAppearanceThatLeadsBackToItsGeometryDrawsOnce) {
  TexturedQuad alone;
  const std::size_t once = PolygonVertices(RecordFeedback([&] { alone.Draw(); })).size();
  ASSERT_GT(once, 0u);
  TexturedQuad quad;
  AppearanceNode appearance;
  appearance.material = &quad;
  appearance.hasMaterial = true;
  quad.SetAppearance(&appearance);
  const std::vector<FeedbackVertex> vertices = PolygonVertices(RecordFeedback([&] { quad.Draw(); }));
  EXPECT_EQ(vertices.size(), 2 * once);  // the quad from the slot and the quad itself
}

}  // namespace
}  // namespace zov
