// Readers of the nodes that give a world its look: lights, NavigationInfo,
// Background, PixelTexture, Text and FontStyle, with their bounds against
// hostile input.
#include <algorithm>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "reader/ReaderBudgets.h"
#include "scene/BackgroundNode.h"
#include "scene/LightNodes.h"
#include "scene/NavigationInfoNode.h"
#include "scene/TextNode.h"
#include "textures/PixelTextureNode.h"

namespace zov {
namespace {

using LookReaderTest = GlTest;

// Prepends the VRML 2.0 header, writes the body to m.wrl and loads it, so each call replaces the
// file the previous call wrote.
std::unique_ptr<Model> Load(const std::string& body) {
  WriteFile("m.wrl", "#VRML V2.0 utf8\n" + body);
  return std::make_unique<Model>("m.wrl");
}

// Returns the first node in registry order whose type tag equals type, or null when none does; the
// cast is unchecked, so T must be the class that belongs to that tag.
template <class T>
T* First(const Model& model, NodeType type) {
  for (Node* node : model.Registry()) {
    if (node->type == type) return static_cast<T*>(node);
  }
  return nullptr;
}

TEST_F(LookReaderTest, LightsAndNavigationInfoTakeTheirFields) {
  // Each light sets its fields away from the VRML defaults, so a value that matches the text shows
  // the field was read rather than left as it was.
  auto model = Load(R"(
    NavigationInfo { type [ "EXAMINE" "ANY" ] headlight FALSE avatarSize [ 0.25 1.6 0.75 ] }
    DirectionalLight { direction 1 0 0 intensity 0.5 color 1 0 0 on FALSE }
    PointLight { location 1 2 3 radius 5 attenuation 0 1 0 ambientIntensity 0.3 }
    SpotLight { location 0 4 0 direction 0 -1 0 beamWidth 0.2 cutOffAngle 0.4 })");
  const auto* navigation = First<NavigationInfoNode>(*model, kNavigationInfoType);
  ASSERT_NE(navigation, nullptr);
  EXPECT_FALSE(navigation->headlight);
  const auto* directional = First<DirectionalLightNode>(*model, kDirectionalLightType);
  ASSERT_NE(directional, nullptr);
  EXPECT_FALSE(directional->on);
  EXPECT_FLOAT_EQ(directional->intensity, 0.5f);
  EXPECT_FLOAT_EQ(directional->direction.x, 1.0f);
  EXPECT_FLOAT_EQ(directional->color.y, 0.0f);
  const auto* point = First<PointLightNode>(*model, kPointLightType);
  ASSERT_NE(point, nullptr);
  EXPECT_FLOAT_EQ(point->location.z, 3.0f);
  EXPECT_FLOAT_EQ(point->radius, 5.0f);
  EXPECT_FLOAT_EQ(point->attenuation.y, 1.0f);
  EXPECT_FLOAT_EQ(point->ambientIntensity, 0.3f);
  const auto* spot = First<SpotLightNode>(*model, kSpotLightType);
  ASSERT_NE(spot, nullptr);
  EXPECT_FLOAT_EQ(spot->cutOffAngle, 0.4f);
  EXPECT_FLOAT_EQ(spot->beamWidth, 0.2f);
  EXPECT_FLOAT_EQ(spot->direction.y, -1.0f);
}

TEST_F(LookReaderTest, ABackgroundTakesColoursAnglesAndPanoramaImages) {
  // A one-pixel binary PPM; the explicit length of 14 keeps every pixel byte in the string.
  WriteFile("sky.ppm", std::string("P6\n1 1\n255\n\x10\x20\x30", 14));
  // Only front and top name a readable local file, so only those two panorama slots get an image,
  // while back, with an http URL, and the unnamed sides stay null.
  auto model = Load(R"(Background {
      skyColor [ 0 0 1, 0.5 0.5 1 ] skyAngle [ 1.2 ]
      groundColor [ 0 1 0 ] groundAngle [ ]
      frontUrl "sky.ppm" topUrl [ "sky.ppm" ] backUrl "http://far.away/sky.png" })");
  const auto* background = First<BackgroundNode>(*model, kBackgroundType);
  ASSERT_NE(background, nullptr);
  EXPECT_TRUE(model->HasBackground());
  ASSERT_EQ(background->skyColor.size(), 2u);
  EXPECT_FLOAT_EQ(background->skyColor[1].x, 0.5f);
  EXPECT_EQ(background->skyAngle, std::vector<float>{1.2f});
  EXPECT_EQ(background->groundColor.size(), 1u);
  // An empty groundAngle list is read as empty rather than spoiling the node.
  EXPECT_TRUE(background->groundAngle.empty());
  EXPECT_NE(background->panorama[BackgroundNode::kFront], nullptr);
  EXPECT_NE(background->panorama[BackgroundNode::kTop], nullptr);
  EXPECT_EQ(background->panorama[BackgroundNode::kBack], nullptr);
  EXPECT_EQ(background->panorama[BackgroundNode::kLeft], nullptr);
}

TEST_F(LookReaderTest, PixelTextureImagesOfEachComponentCount) {
  struct Case {
    const char* image;
    int channels;
    std::vector<int> firstPixel;
  };
  // Each image value packs one pixel's components high byte first; one and two components widen to
  // grey RGB and grey RGBA, so 0x80C0 gives 128 128 128 with alpha 192 in four channels, and
  // 16711680 is 0xFF0000 written in decimal.
  const Case cases[] = {
      {"1 1 1 0x80", 3, {128, 128, 128}},
      {"1 1 2 0x80C0", 4, {128, 128, 128, 192}},
      {"1 1 3 0xFF8000", 3, {255, 128, 0}},
      {"1 1 4 0xFF800040", 4, {255, 128, 0, 64}},
      {"1 1 3 16711680", 3, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    ResetForNextCase();
    auto model = Load(std::string("Shape { appearance Appearance { texture PixelTexture { image ") + c.image +
                      " repeatS FALSE } } geometry Box { } }");
    const auto* texture = First<PixelTextureNode>(*model, kPixelTextureType);
    ASSERT_NE(texture, nullptr) << c.image;
    ASSERT_TRUE(texture->imageLoaded) << c.image;
    EXPECT_EQ(texture->channels, c.channels) << c.image;
    EXPECT_FALSE(texture->repeatS) << c.image;
    // Compares only the first pixel, as many channels as the case lists.
    EXPECT_EQ(std::vector<int>(texture->pixels.get(), texture->pixels.get() + c.firstPixel.size()), c.firstPixel)
        << c.image;
  }
}

TEST_F(LookReaderTest, ShortPixelTextureDataKeepsItsWholeRowsAndClaimsAllocateNothing) {
  // The first image claims 2 x 3 pixels but gives 3, so the reader keeps 3 / 2 = 1 whole row of
  // width 2 and height becomes 1; Huge claims 65535 x 65535 with 4 components and gives a single
  // value.
  auto model = Load(R"(Shape { appearance Appearance { texture PixelTexture {
      image 2 3 3 0xFF0000 0x00FF00 0x0000FF repeatT FALSE } } geometry Box { } }
    Shape { appearance Appearance { texture DEF Huge PixelTexture { image 65535 65535 4 1 2 3 } } })");
  const auto* texture = First<PixelTextureNode>(*model, kPixelTextureType);
  ASSERT_NE(texture, nullptr);
  ASSERT_TRUE(texture->imageLoaded);
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(texture->height, 1);
  // The field after the short data is still read.
  EXPECT_FALSE(texture->repeatT);
  EXPECT_NE(LogText().find("PixelTexture: 3 von 6 Bildpunkten angegeben, 1 Zeilen genutzt."), std::string::npos)
      << LogText();
  // Found by its DEF name, because First would return the first PixelTexture instead.
  const auto huge = std::find_if(model->Registry().begin(), model->Registry().end(),
                                 [](Node* n) { return n->name == "Huge"; });
  ASSERT_NE(huge, model->Registry().end());
  EXPECT_FALSE(static_cast<PixelTextureNode*>(*huge)->imageLoaded);
}

TEST_F(LookReaderTest, TextIsSetWithinItsBudgetsAndAnUnknownFamilyFallsBackToSerif) {
  // Ten characters past the glyph budget in one string, so the second Text overruns it.
  std::string many(kMaxTextGlyphs + 10, 'H');
  auto model = Load(R"(Shape { geometry Text { string [ "Hallo" "Welt" ] maxExtent 2
                         fontStyle FontStyle { family [ "NoSuchFamily" ] style "BOLD" size 2 } } }
                       Shape { geometry Text { string ")" + many + R"(" } })");
  const auto* text = First<TextNode>(*model, kTextType);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->strings, (std::vector<std::string>{"Hallo", "Welt"}));
  // Nine glyphs: five from "Hallo" and four from "Welt".
  EXPECT_EQ(text->Mesh().glyphs, 9u);
  EXPECT_GT(text->TriangleCount(), 9u);
  // maxExtent 2 bounds the x extent of the mesh, with a small tolerance for rounding.
  EXPECT_LE(text->Mesh().high[0] - text->Mesh().low[0], 2.0f + 1e-4f);
  EXPECT_NE(LogText().find("Text: Schriftfamilie 'NoSuchFamily' unbekannt, SERIF genommen."), std::string::npos)
      << LogText();
  // The model-wide count stops at the budget even though the strings hold more characters.
  EXPECT_EQ(model->textGlyphs, kMaxTextGlyphs);
  EXPECT_NE(LogText().find("Text: mehr als 20000 Zeichen: weitere nicht gezeichnet."), std::string::npos);
}

}  // namespace
}  // namespace zov
