// The camera: the view matrix against OpenGL's own rotation product, angle
// wrap-around, zoom with its fog distances, reshaping and the "p" report.
#include <GL/gl.h>

#include <array>
#include <cmath>

#include "common/TestSupport.h"
#include "viewer/Input.h"
#include "viewer/RenderOptions.h"
#include "viewer/ViewState.h"
#include "viewer/ViewerTest.h"

namespace zov {
namespace {

class ViewStateTest : public ViewerTest {};

// OpenGL builds the same transform from glTranslate and three glRotate
// calls: X first, so that a vertex turns about Z, then Y, then X.
Matrix4f OpenGlProduct(float x, float y, float z, const std::array<float, 3>& t) {
  // Saving and restoring the modelview stack leaves the fixture's GL matrix as it was, so later
  // reads of GL state are unaffected by this helper.
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(t[0], t[1], t[2]);
  glRotatef(x, 1, 0, 0);
  glRotatef(y, 0, 1, 0);
  glRotatef(z, 0, 0, 1);
  Matrix4f m;
  // GL returns the matrix column-major, so indices 12 to 14 hold the translation, the same layout
  // the tests read from viewMatrix.
  glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  glPopMatrix();
  return m;
}

TEST_F(ViewStateTest, ViewMatrixIsTheRotationProductFollowedByTheEyeTranslation) {
  const std::array<float, 3> angles[] = {{90, 0, 0},   {0, 90, 0},      {0, 0, 90},
                                         {30, 45, 60}, {-120, 200, 15}, {355, -10, 0.5}};
  for (const auto& a : angles) {
    SCOPED_TRACE(testing::Message() << a[0] << " " << a[1] << " " << a[2]);
    SetViewRotation(a[0], a[1], a[2]);
    const Matrix4f expected = OpenGlProduct(a[0], a[1], a[2], viewState.eyeTranslation);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(viewState.viewMatrix[i], expected[i], 2e-6) << "m" << i;
  }
  // A 90 degree turn about X maps the Y column (indices 4 to 7) to (0, 0, 1), so m5 is only nearly
  // zero from rounding while m6 is exactly 1.
  SetViewRotation(90, 0, 0);  // the Y axis turns onto Z
  EXPECT_NEAR(viewState.viewMatrix[5], 0.0f, 1e-7);
  EXPECT_EQ(viewState.viewMatrix[6], 1.0f);
}

TEST_F(ViewStateTest, UnturnedViewIsAPureTranslationAndBeginFrameLoadsIt) {
  SetViewRotation(0, 0, 0);
  // The start eye translation (0, -1, -80) sits in indices 12 to 14.
  const Matrix4f expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, -80, 1};
  EXPECT_EQ(viewState.viewMatrix, expected);
  // The stray translate proves BeginFrame replaces the modelview matrix instead of multiplying
  // onto it.
  glLoadIdentity();
  glTranslatef(3, 3, 3);
  BeginFrame();
  Matrix4f loaded;
  glGetFloatv(GL_MODELVIEW_MATRIX, loaded.data());
  EXPECT_EQ(loaded, expected);
  float clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.6f);
}

TEST_F(ViewStateTest, AnglesWrapBeyondPlusMinus360ButExactly360Stays) {
  // Each '2' adds 5 degrees, so 72 presses reach exactly 360, which is kept; one more press gives
  // 365, which wraps to 5.
  for (int i = 1; i <= 72; ++i) ApplyKey('2');
  EXPECT_EQ(viewState.angles[0], 360.0f);
  ApplyKey('2');
  EXPECT_EQ(viewState.angles[0], 5.0f);

  struct Case {
    float start, add, expected;
  } cases[] = {{360, 0.5f, 0.5f}, {-360, 0, -360}, {-355, -10, -5}, {0, 1085, 5}, {0, -725, -5}};
  for (const auto& c : cases) {
    SetViewRotation(0, c.start, 0);
    RotateBy(0, c.add, 0);
    EXPECT_FLOAT_EQ(viewState.angles[1], c.expected) << c.start << " + " << c.add;
  }
}

TEST_F(ViewStateTest, ZoomMovesTheEyeAndTheFogFollows) {
  const auto fog = [](GLenum which) {
    float value = 0;
    glGetFloatv(which, &value);
    return value;
  };
  // The eye at (0, -1, -80) is sqrt(1 + 6400) ≈ 80.00625 away, and fog starts 10 and ends 500
  // beyond that.
  EXPECT_FLOAT_EQ(viewState.eyeDistance, std::sqrt(6401.0f));
  EXPECT_NEAR(fog(GL_FOG_START), 90.00625f, 1e-4);
  EXPECT_NEAR(fog(GL_FOG_END), 580.00625f, 1e-4);

  struct Step {
    unsigned char key;
    float z;
  } steps[] = {{'a', -79.5f}, {'a', -79.0f}, {'A', -77.0f}, {'y', -77.5f}, {'Y', -79.5f}};
  for (const auto& s : steps) {
    ApplyKey(s.key);
    EXPECT_EQ(viewState.eyeTranslation[2], s.z) << s.key;
    EXPECT_EQ(viewState.viewMatrix[14], s.z);
  }
  renderOptions.fog = false;
  SetFog(false);
  // From -79.5, the z translation becomes 20.5; fog distances are still recomputed although fog is
  // off.
  ZoomBy(-100.0f);  // no limit: the scene passes the eye
  EXPECT_EQ(viewState.eyeTranslation[2], 20.5f);
  const float distance = std::sqrt(1.0f + 20.5f * 20.5f);
  EXPECT_NEAR(fog(GL_FOG_START), distance + 10.0f, 1e-4);
  EXPECT_NEAR(fog(GL_FOG_END), distance + 500.0f, 1e-4);
}

TEST_F(ViewStateTest, ReshapeSetsAspectAndViewportAndZeroSizeKeepsThem) {
  ReshapeView(800, 400);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 800);
  EXPECT_EQ(viewport[3], 400);
  EXPECT_DOUBLE_EQ(viewState.aspect, 2.0);
  const Matrix4f wide = viewState.projectionCopy;
  // An aspect of 2 halves the x scale relative to the y scale.
  EXPECT_NEAR(wide[0] * 2.0f, wide[5], 1e-5);

  // With the projection cleared, a zero-height reshape must keep the viewport and aspect, rebuild
  // the old projection and leave modelview mode current.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  ReshapeView(300, 0);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 800);
  EXPECT_DOUBLE_EQ(viewState.aspect, 2.0);
  Matrix4f projection;
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  EXPECT_EQ(projection, wide);  // rebuilt, with the old aspect
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(ViewStateTest, ReportAfterStartUpPrintsTheTwoVectors) {
  StdoutCapture capture;
  ApplyKey('p');
  // Both vectors are printed with two decimals.
  EXPECT_EQ(capture.Text(), "xp: 7.60, 0.00, 0.00\nzp: 0.00, 0.00, 79.00\n");
}

TEST_F(ViewStateTest, MultiplyMatricesCombinesRowsOfTheFirstWithColumnsOfTheSecond) {
  Matrix4f a{};
  Matrix4f b{};
  for (int i = 0; i < 16; ++i) {
    a[i] = static_cast<float>(i + 1);
    b[i] = static_cast<float>(16 - i);
  }
  Matrix4f result{};
  // Each result[r*4+c] sums a[r*4+k]*b[k*4+c]; for example result[7] takes a4..a7 = 5..8 and b3,
  // b7, b11, b15 = 13, 9, 5, 1.
  MultiplyMatrices(result, a, b);
  EXPECT_EQ(result[0], 1 * 16 + 2 * 12 + 3 * 8 + 4 * 4);
  EXPECT_EQ(result[7], 5 * 13 + 6 * 9 + 7 * 5 + 8 * 1);
  EXPECT_EQ(result[14], 13 * 14 + 14 * 10 + 15 * 6 + 16 * 2);
}

}  // namespace
}  // namespace zov
