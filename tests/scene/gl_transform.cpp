// Transform drawing: the model-view matrix its children see is the VRML
// composition T * C * R * SR * S * SR^-1 * C^-1 applied to the current one.
#include "common/MatrixProbe.h"
#include "common/TestSupport.h"
#include "scene/MatrixNesting.h"
#include "scene/TransformNode.h"

namespace zov {
namespace {

void ExpectMatrixNear(const std::array<float, 16>& seen, const Matrix4& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5) << "element " << i;
}

std::array<float, 16> DrawAndRead(TransformNode& node) {
  MatrixProbe probe;
  node.AddChildren(&probe);
  glLoadIdentity();
  node.Draw();
  EXPECT_EQ(probe.seen.size(), 1u);
  return probe.seen.empty() ? std::array<float, 16>{} : probe.seen[0];
}

using TransformTest = GlTest;

TEST_F(TransformTest, EachFieldAloneAndAllTogether) {
  struct Case {
    const char* name;
    bool t, c, r, s, so;
  };
  const Case cases[] = {{"translation", true, false, false, false, false},
                        {"center", false, true, false, false, false},
                        {"rotation", false, false, true, false, false},
                        {"scale", false, false, false, true, false},
                        {"scale with orientation", false, false, false, true, true},
                        {"rotation about a centre", false, true, true, false, false},
                        {"everything", true, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransformNode node;
    Matrix4 expected = Identity4();
    if (c.t) {
      node.SetTranslation({1, 2, 3});
      expected = Multiply(expected, Translation(1, 2, 3));
    }
    if (c.c) {
      node.SetCenter({0.5f, -1, 2});
      expected = Multiply(expected, Translation(0.5, -1, 2));
    }
    if (c.r) {
      node.SetRotation(30, {1, 1, 0});
      expected = Multiply(expected, Rotation(30, 1, 1, 0));
    }
    if (c.s && c.so) node.SetScaleOrientation(45, {0, 0, 1});
    if (c.s) {
      const Matrix4 orientation = c.so ? Rotation(45, 0, 0, 1) : Identity4();
      const Matrix4 inverse = c.so ? Rotation(-45, 0, 0, 1) : Identity4();
      node.SetScale({2, 3, 4});
      expected = Multiply(Multiply(Multiply(expected, orientation), Scaling(2, 3, 4)), inverse);
    }
    if (c.c) expected = Multiply(expected, Translation(-0.5, 1, -2));
    ExpectMatrixNear(DrawAndRead(node), expected);
  }
}

TEST_F(TransformTest, NeutralValuesLeaveTheMatrixAlone) {
  TransformNode node;
  node.SetRotation(0, {0, 1, 0});                 // zero angle: no rotation whatever the axis
  node.SetScale({1, 1, 1});                       // unit scale: no scaling
  node.SetScaleOrientation(90, {1, 0, 0});        // orientation without scale: not applied
  EXPECT_FALSE(node.hasRotation);
  EXPECT_FALSE(node.hasScale);
  ExpectMatrixNear(DrawAndRead(node), Identity4());
  EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
}

TEST_F(TransformTest, ASecondZeroRotationKeepsTheFirstAxisWithAngleZero) {
  TransformNode node;
  node.SetRotation(30, {0, 0, 1});
  node.SetRotation(0, {1, 0, 0});
  EXPECT_TRUE(node.hasRotation);
  EXPECT_EQ(node.rotationAngle, 0.0f);
  EXPECT_EQ(node.rotationAxis.z, 1.0f);
  ExpectMatrixNear(DrawAndRead(node), Identity4());
}

// Records whether normalisation is on when it is drawn.
class NormalizeProbe : public GeometryNode {
 public:
  void Draw() override { seen.push_back(glIsEnabled(GL_NORMALIZE) == GL_TRUE); }
  std::vector<bool> seen;
};

TEST_F(TransformTest, ScaledChildrenAreDrawnNormalizedAndTheSwitchIsRestored) {
  for (const bool before : {false, true}) {
    if (before)
      glEnable(GL_NORMALIZE);
    else
      glDisable(GL_NORMALIZE);
    TransformNode outer;
    TransformNode inner;
    TransformNode plain;
    NormalizeProbe probe;
    outer.SetScale({2, 1, 1});
    inner.SetScale({1, 3, 1});
    EXPECT_EQ(glIsEnabled(GL_NORMALIZE) == GL_TRUE, before) << "setting a scale changes no GL state";
    outer.AddChildren(&inner);
    inner.AddChildren(&probe);
    plain.AddChildren(&probe);
    outer.Draw();
    plain.Draw();
    EXPECT_EQ(glIsEnabled(GL_NORMALIZE) == GL_TRUE, before);
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, before}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  glDisable(GL_NORMALIZE);
}

TEST_F(TransformTest, DrawingLeavesTheMatrixStackBalanced) {
  TransformNode outer;
  TransformNode inner;
  outer.SetTranslation({1, 0, 0});
  inner.SetTranslation({0, 1, 0});
  outer.AddChildren(&inner);
  MatrixProbe after;
  GLint before = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
  outer.Draw();
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, before);
  after.Draw();
  ExpectMatrixNear(after.seen[0], Identity4());
}

// 40 nested Transforms of every field, deeper than OpenGL's matrix stack:
// each level's children see the whole product, whether its placement went
// on OpenGL's stack or was composed here, and the stack ends balanced.
TEST_F(TransformTest, NestingDeeperThanTheMatrixStackComposesEveryLevel) {
  const int levels = 40;
  std::vector<TransformNode> nodes(levels);
  std::vector<MatrixProbe> probes(levels);
  std::vector<Matrix4> expected;
  Matrix4 product = Identity4();
  for (int i = 0; i < levels; ++i) {
    TransformNode& node = nodes[static_cast<std::size_t>(i)];
    node.SetTranslation({0.1f, 0.2f * (i % 3), -0.05f});
    node.SetCenter({0.5f, 0, 0});
    node.SetRotation(7, {0, 1, 1});
    node.SetScale({1.01f, 0.99f, 1});
    node.SetScaleOrientation(20, {1, 0, 0});
    product = Multiply(product, Translation(0.1, 0.2f * (i % 3), -0.05));
    product = Multiply(product, Translation(0.5, 0, 0));
    product = Multiply(product, Rotation(7, 0, 1, 1));
    product = Multiply(Multiply(Multiply(product, Rotation(20, 1, 0, 0)), Scaling(1.01f, 0.99f, 1)),
                       Rotation(-20, 1, 0, 0));
    product = Multiply(product, Translation(-0.5, 0, 0));
    expected.push_back(product);
    node.AddChildren(&probes[static_cast<std::size_t>(i)]);
    if (i > 0) nodes[static_cast<std::size_t>(i - 1)].AddChildren(&node);
  }
  MatrixProbe after;
  GLint before = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
  glLoadIdentity();
  MatrixNesting::BeginFrame();
  nodes[0].Draw();
  after.Draw();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  for (int i = 0; i < levels; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(probes[static_cast<std::size_t>(i)].seen.size(), 1u);
    for (int k = 0; k < 16; ++k)
      EXPECT_NEAR(probes[static_cast<std::size_t>(i)].seen[0][k], expected[static_cast<std::size_t>(i)][k], 1e-4);
  }
  ExpectMatrixNear(after.seen[0], Identity4());
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, before);
}

TEST_F(TransformTest, GroupDrawsEveryChild) {
  GroupNode group;
  MatrixProbe probe;
  for (int i = 0; i < 40; ++i) group.AddChildren(&probe);
  EXPECT_EQ(group.childCount, 40);
  group.Draw();
  EXPECT_EQ(probe.seen.size(), 40u);
  EXPECT_FALSE(FileExists("log.zov"));
}

}  // namespace
}  // namespace zov
