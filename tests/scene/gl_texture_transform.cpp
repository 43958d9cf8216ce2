#include <GL/gl.h>

#include <array>

#include "common/TestSupport.h"
#include "scene/TextureTransformNode.h"

namespace zov {
namespace {

using TextureTransformTest = GlTest;

std::array<float, 16> DrawnMatrix(TextureTransformNode& node) {
  glMatrixMode(GL_TEXTURE);
  glLoadMatrixf(std::array<float, 16>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 1, 1, 1}.data());
  glMatrixMode(GL_MODELVIEW);
  node.Draw();
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  std::array<float, 16> m{};
  glGetFloatv(GL_TEXTURE_MATRIX, m.data());
  return m;
}

void ExpectMatrix(const std::array<float, 16>& actual, const std::array<float, 16>& expected,
                  const char* what) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ", element " << i;
}

const std::array<float, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(TextureTransformTest, FieldsThatLeaveTheIdentityIssueNothingButTheReset) {
  struct Case {
    const char* what;
    void (*set)(TextureTransformNode&);
  };
  const Case cases[] = {
      {"no field", [](TextureTransformNode&) {}},
      {"scale 1 1 and rotation 0",
       [](TextureTransformNode& n) {
         n.SetScale(1, 1);
         n.SetRotation(0);
       }},
      {"rotation set, then 0",
       [](TextureTransformNode& n) {
         n.SetRotation(30);
         n.SetRotation(0);
       }},
  };
  for (const Case& c : cases) {
    TextureTransformNode node;
    c.set(node);
    ExpectMatrix(DrawnMatrix(node), kIdentity, c.what);
  }
  TextureTransformNode twice;
  twice.SetRotation(30);
  twice.SetRotation(0);
  EXPECT_TRUE(twice.hasRotation);
  EXPECT_FALSE(TextureTransformNode().hasScale);
}

// s' = -C + S R (C + T + s): the coordinates are translated, moved by the
// centre, turned, scaled and moved back.
TEST_F(TextureTransformTest, AllFieldsComposeAsMinusCentreScaleRotationCentreTranslation) {
  TextureTransformNode node;
  node.SetCenter(0.5f, 0.5f);
  node.SetRotation(90);
  node.SetScale(2, 3);
  node.SetTranslation(0.25f, 0);
  // (0,0) -> (-1.5, 1.75); (1,0) -> (-1.5, 4.75); (0,1) -> (-3.5, 1.75).
  ExpectMatrix(DrawnMatrix(node), {0, 3, 0, 0, -2, 0, 0, 0, 0, 0, 1, 0, -1.5f, 1.75f, 0, 1}, "all fields");
}

TEST_F(TextureTransformTest, AQuarterTurnAboutTheCentreTurnsTheTiledImageAboutItsMiddle) {
  TextureTransformNode node;
  node.SetCenter(0.5f, 0.5f);
  node.SetRotation(90);
  const std::array<float, 16> m = DrawnMatrix(node);
  // The middle (0.5, 0.5) maps to (-1.5, 0.5), the same place of a repeated
  // image, and (0, 0) to (-1, 0): a quarter turn.
  EXPECT_NEAR(m[0] * 0.5f + m[4] * 0.5f + m[12], -1.5f, 1e-6f);
  EXPECT_NEAR(m[1] * 0.5f + m[5] * 0.5f + m[13], 0.5f, 1e-6f);
  ExpectMatrix(m, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1}, "quarter turn");
}

}  // namespace
}  // namespace zov
