#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/AppearanceNode.h"
#include "scene/MaterialNode.h"
#include "scene/ShapeNode.h"
#include "scene/TextureTransformNode.h"
#include "textures/ImageTextureNode.h"
#include "textures/TexturedQuad.h"

namespace zov {
namespace {

using AppearanceReaderTest = GlTest;

std::unique_ptr<Model> Load(const std::string& body, const std::string& file = "m.wrl") {
  WriteFile(file, "#VRML V2.0 utf8\n" + body);
  return std::make_unique<Model>(file);
}

// The node registered last under the name.
template <class T = Node>
T* Find(const Model& model, const std::string& name) {
  const auto& nodes = model.Registry();
  const auto found = std::find_if(nodes.rbegin(), nodes.rend(), [&](Node* n) { return n->name == name; });
  return found == nodes.rend() ? nullptr : static_cast<T*>(*found);
}

AppearanceNode* AppearanceOf(const Model& model, const std::string& shape) {
  ShapeNode* s = Find<ShapeNode>(model, shape);
  if (s == nullptr || !s->hasAppearance || s->appearance->type != kAppearanceType) return nullptr;
  return static_cast<AppearanceNode*>(s->appearance);
}

int CountOfType(const Model& model, NodeType type) {
  const auto& nodes = model.Registry();
  return static_cast<int>(
      std::count_if(nodes.begin(), nodes.end(), [&](Node* n) { return n->type == type; }));
}

// 2 x 2: red and green above blue and white.
const std::string kImage("P6\n2 2\n255\n\xff\0\0\0\xff\0\0\0\xff\xff\xff\xff", 23);

TEST_F(AppearanceReaderTest, MaterialFieldsAreSetInFileOrder) {
  auto model = Load(R"(Group { children [
    DEF S1 Shape { appearance DEF A1 Appearance { material DEF M1 Material { diffuseColor 1 0 0 } } }
    DEF S2 Shape { appearance Appearance { material Material {
        emissiveColor 1 1 1 shininess 0.5 specularColor 1 1 1 transparency 0.5 ambientIntensity 0.7 } } }
    DEF S3 Shape { appearance Appearance { material Material {} textureTransform TextureTransform {} } }
  ] })");
  AppearanceNode* a1 = AppearanceOf(*model, "S1");
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(a1->name, "A1");
  ASSERT_TRUE(a1->hasMaterial);
  EXPECT_EQ(a1->material, Find(*model, "M1"));
  EXPECT_EQ(static_cast<MaterialNode*>(a1->material)->diffuseColor, (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_FALSE(a1->hasTexture);
  EXPECT_FALSE(a1->hasTextureTransform);

  AppearanceNode* a2 = AppearanceOf(*model, "S2");
  ASSERT_TRUE(a2 != nullptr && a2->hasMaterial);
  auto* m2 = static_cast<MaterialNode*>(a2->material);
  EXPECT_EQ(m2->diffuseColor, (std::array<float, 4>{0.8f, 0.8f, 0.8f, 0.5f}));
  EXPECT_FLOAT_EQ(m2->ambientIntensity, 0.7f);
  EXPECT_FLOAT_EQ(m2->emissiveColor.y, 1.0f);
  EXPECT_FLOAT_EQ(m2->specularColor.z, 1.0f);
  EXPECT_FLOAT_EQ(m2->shininess, 0.5f);

  AppearanceNode* a3 = AppearanceOf(*model, "S3");
  ASSERT_TRUE(a3 != nullptr && a3->hasMaterial);
  EXPECT_EQ(static_cast<MaterialNode*>(a3->material)->diffuseColor,
            (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1}));
  EXPECT_TRUE(a3->hasTextureTransform);  // read after the empty Material body
}

TEST_F(AppearanceReaderTest, UseFillsSlotsByTypeInTheBodyAndWithoutCheckAfterAFieldName) {
  WriteFile("a.ppm", kImage);
  auto model = Load(R"(Group { children [
    DEF S0 Shape { appearance DEF A Appearance {
        material DEF M Material { diffuseColor 0 1 0 }
        texture DEF T ImageTexture { url "a.ppm" }
        textureTransform DEF X TextureTransform { scale 2 2 } } }
    DEF G Group {}
    DEF S1 Shape { appearance Appearance { material USE M } }
    DEF S2 Shape { appearance Appearance { USE T USE X USE M } }
    DEF S3 Shape { appearance Appearance { USE G USE Nobody } }
    DEF S4 Shape { appearance Appearance { material USE X } }
    DEF S7 Shape { appearance Appearance { texture USE M } }
    DEF S5 Shape { appearance USE A }
    DEF S6 Shape { appearance USE G }
  ] })");
  Node* m = Find(*model, "M");
  Node* t = Find(*model, "T");
  Node* x = Find(*model, "X");
  ASSERT_TRUE(m && t && x);
  EXPECT_EQ(CountOfType(*model, kMaterialType), 1);

  AppearanceNode* a1 = AppearanceOf(*model, "S1");
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(a1->material, m);

  AppearanceNode* a2 = AppearanceOf(*model, "S2");
  ASSERT_NE(a2, nullptr);
  EXPECT_TRUE(a2->hasMaterial && a2->hasTexture && a2->hasTextureTransform);
  EXPECT_EQ(a2->material, m);
  EXPECT_EQ(a2->texture, t);
  EXPECT_EQ(a2->textureTransform, x);

  AppearanceNode* a3 = AppearanceOf(*model, "S3");
  ASSERT_NE(a3, nullptr);
  EXPECT_FALSE(a3->hasMaterial || a3->hasTexture || a3->hasTextureTransform);

  AppearanceNode* a4 = AppearanceOf(*model, "S4");
  ASSERT_NE(a4, nullptr);
  EXPECT_EQ(a4->material, x);
  AppearanceNode* a7 = AppearanceOf(*model, "S7");
  ASSERT_NE(a7, nullptr);
  EXPECT_EQ(a7->texture, m);

  EXPECT_EQ(AppearanceOf(*model, "S5"), Find(*model, "A"));
  // A node that is not an Appearance would be drawn as one: refused.
  EXPECT_FALSE(Find<ShapeNode>(*model, "S6")->hasAppearance);

  // Nodes in the wrong slot are only drawn: the transform loads the texture
  // matrix from the material slot, the material sets the colour from the
  // texture slot.
  a4->Draw();
  std::array<float, 16> matrix{};
  glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
  EXPECT_FLOAT_EQ(matrix[0], 2.0f);
  a7->Draw();
  std::array<float, 4> colour{};
  glGetFloatv(GL_CURRENT_COLOR, colour.data());
  EXPECT_EQ(colour, (std::array<float, 4>{0, 1, 0, 1}));
}

TEST_F(AppearanceReaderTest, ImageTexturesAreNumberedPerModelAndBuiltAfterTheirBody) {
  WriteFile("a.ppm", kImage);
  const std::string body = R"(Group { children [
    DEF S1 Shape { appearance Appearance { texture DEF T1 ImageTexture { url "a.ppm" repeatS FALSE } } }
    DEF S2 Shape { appearance Appearance { texture DEF T2 ImageTexture { repeatT FALSE url [ "a.ppm" ] repeatS TRUE } } }
    DEF S3 Shape { appearance Appearance { texture PixelTexture { image 1 1 3 0xFF0000 } material Material {} } }
  ] })";
  for (const bool noDecal : {false, true}) {
    auto model = Load((noDecal ? "#zov:NoDecalTexture\n" : "") + body);
    auto* t1 = Find<ImageTextureNode>(*model, "T1");
    auto* t2 = Find<ImageTextureNode>(*model, "T2");
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(t1->textureName, 1u);
    EXPECT_EQ(t2->textureName, 2u);
    EXPECT_EQ(model->nextTextureName, 4);  // the PixelTexture took 3
    ASSERT_TRUE(t1->textureReady && t2->textureReady);
    const GLint expectedMode = noDecal ? GL_MODULATE : GL_DECAL;
    const std::pair<ImageTextureNode*, std::array<GLint, 2>> cases[] = {
        {t1, {GL_CLAMP, GL_REPEAT}},
        {t2, {GL_REPEAT, GL_CLAMP}},
    };
    for (const auto& [node, wrap] : cases) {
      node->Draw();
      std::array<GLint, 2> modes{};
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &modes[0]);
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &modes[1]);
      EXPECT_EQ(modes, wrap) << node->name;
      GLint mode = 0;
      glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
      EXPECT_EQ(mode, expectedMode) << node->name;
    }
    AppearanceNode* a3 = AppearanceOf(*model, "S3");
    ASSERT_NE(a3, nullptr);
    EXPECT_TRUE(a3->hasTexture);
    EXPECT_TRUE(a3->hasMaterial);  // read after the PixelTexture
  }
}

TEST_F(AppearanceReaderTest, TexturesAreLookedUpNextToTheModelAndMissingOnesReported) {
  ASSERT_EQ(std::system("mkdir sub"), 0);
  WriteFile("sub/a.ppm", kImage);
  StdoutCapture capture;
  auto model = Load(R"(Group { children [
    DEF S1 Shape { appearance Appearance { texture DEF T1 ImageTexture { url "a.ppm" } } }
    DEF S2 Shape { appearance Appearance { texture DEF T2 ImageTexture { url "none.ppm" } } }
    DEF S3 Shape { appearance Appearance { texture DEF T3 ImageTexture { url "http://x/a.ppm" } } }
    DEF S4 Shape { appearance Appearance { material DEF M Material {} } }
  ] })",
                    "sub/m.wrl");
  EXPECT_EQ(capture.Text(), "Textur 'none.ppm' nicht gefunden.\nTextur '' nicht gefunden.\n");
  auto* t1 = Find<ImageTextureNode>(*model, "T1");
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->path, "sub/a.ppm");
  EXPECT_TRUE(t1->textureReady);
  EXPECT_FALSE(Find<ImageTextureNode>(*model, "T2")->textureReady);
  EXPECT_NE(Find(*model, "M"), nullptr);  // reading went on
  EXPECT_EQ(LogText(), "Lade VRML 2.0 - Datei: 'sub/m.wrl'\nLade Textur 'sub/a.ppm'...");
}

TEST_F(AppearanceReaderTest, TextureTransformFieldsTakeRadiansAndPairs) {
  auto model =
      Load(R"(Group { children Shape { appearance Appearance { textureTransform DEF X TextureTransform {
      rotation 1.5707963 center 0.5 0.25 scale 2 3 translation 0.125, 1 } } } })");
  auto* x = Find<TextureTransformNode>(*model, "X");
  ASSERT_NE(x, nullptr);
  EXPECT_NEAR(x->rotation, 90.0f, 1e-4f);
  EXPECT_TRUE(x->hasRotation && x->hasCenter && x->hasScale && x->hasTranslation);
  EXPECT_EQ(x->center, (std::array<float, 2>{0.5f, 0.25f}));
  EXPECT_EQ(x->scale, (std::array<float, 2>{2, 3}));
  EXPECT_EQ(x->translation, (std::array<float, 2>{0.125f, 1}));
}

// The model's display list draws the Shape with a stand-in geometry: the
// quad over the viewport shows the image the right way up, and its texture
// coordinates pass through the TextureTransform.
TEST_F(AppearanceReaderTest, ATexturedModelShowsItsImage) {
  WriteFile("a.ppm", kImage);
  glMatrixMode(GL_TEXTURE);
  glScalef(5, 5, 5);
  glMatrixMode(GL_MODELVIEW);
  auto model = Load(R"(Group { children [
    DEF S Shape { appearance Appearance { texture ImageTexture { url "a.ppm" } } }
    DEF R Shape { appearance Appearance { texture ImageTexture { url "a.ppm" }
                                          textureTransform TextureTransform { translation 0.5 0 } } }
  ] })");
  // Reading built the textures and left the matrices as drawing expects them.
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  std::array<float, 16> matrix{};
  glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
  EXPECT_EQ(matrix, (std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  TexturedQuad quad;
  auto* shape = Find<ShapeNode>(*model, "S");
  shape->geometry = &quad;
  shape->hasGeometry = true;
  quad.SetAppearance(shape->appearance);
  for (int frame = 0; frame < 2; ++frame) {  // compiled, then replayed
    glClear(GL_COLOR_BUFFER_BIT);
    model->Draw();
    const std::pair<std::array<int, 2>, std::array<int, 3>> expected[] = {{{100, 300}, {255, 0, 0}},
                                                                          {{300, 300}, {0, 255, 0}},
                                                                          {{100, 100}, {0, 0, 255}},
                                                                          {{300, 100}, {255, 255, 255}}};
    for (const auto& [at, colour] : expected) {
      const auto pixel = PixelAt(at[0], at[1]);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(pixel[k], colour[k], 3) << "frame " << frame << " at " << at[0];
    }
  }

  TexturedQuad shifted;
  shifted.SetAppearance(Find<ShapeNode>(*model, "R")->appearance);
  const auto vertices = PolygonVertices(RecordFeedback([&] { shifted.Draw(); }));
  ASSERT_FALSE(vertices.empty());
  for (const FeedbackVertex& v : vertices) {
    const float s = v.position[0] / 400.0f;  // window x 0..400 -> texture s 0..1
    EXPECT_NEAR(v.texCoord[0], s + 0.5f, 1e-5f);
    EXPECT_NEAR(v.texCoord[1], v.position[1] / 400.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace zov
