// The render switches as OpenGL holds them, the menu values and the keys
// and mouse positions that change the view.
#include <GL/gl.h>

#include <array>

#include "common/TestSupport.h"
#include "viewer/Input.h"
#include "viewer/RenderOptions.h"
#include "viewer/ViewState.h"
#include "viewer/ViewerTest.h"

namespace zov {
namespace {

// The OpenGL state the switches control.
struct GlSwitches {
  bool lighting, colourMaterial, light0, cull, fog;
  GLint polygonFront, polygonBack, shadeModel;
  // Compares all eight fields, so a test fails if any single switch differs; the tests wrap it in
  // EXPECT_TRUE rather than EXPECT_EQ.
  bool operator==(const GlSwitches& o) const {
    return lighting == o.lighting && colourMaterial == o.colourMaterial && light0 == o.light0 &&
           cull == o.cull && fog == o.fog && polygonFront == o.polygonFront && polygonBack == o.polygonBack &&
           shadeModel == o.shadeModel;
  }
};

// Reads the switches from the current OpenGL context, which GlTest provides, so it shows what the
// viewer actually passed to OpenGL rather than what RenderOptions says.
GlSwitches ReadSwitches() {
  GlSwitches s{};
  s.lighting = glIsEnabled(GL_LIGHTING);
  s.colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
  s.light0 = glIsEnabled(GL_LIGHT0);
  s.cull = glIsEnabled(GL_CULL_FACE);
  s.fog = glIsEnabled(GL_FOG);
  // GL_POLYGON_MODE yields two values, front then back, so the array needs room for both.
  GLint mode[2];
  glGetIntegerv(GL_POLYGON_MODE, mode);
  s.polygonFront = mode[0];
  s.polygonBack = mode[1];
  glGetIntegerv(GL_SHADE_MODEL, &s.shadeModel);
  return s;
}

// which names the light parameter, not the light: only GL_LIGHT0 is ever read.
std::array<float, 4> GetLight(GLenum which) {
  std::array<float, 4> v{};
  glGetLightfv(GL_LIGHT0, which, v.data());
  return v;
}

class RenderOptionsTest : public ViewerTest {};

// The values checked here are the ones ViewerTest::SetUp leaves after ApplyRenderOptions on fresh
// RenderOptions.
TEST_F(RenderOptionsTest, StartStateHasLightFilledSmoothFogAndAxesButNoCulling) {
  const GlSwitches s = ReadSwitches();
  EXPECT_TRUE(s.lighting && s.colourMaterial && s.light0 && s.fog);
  EXPECT_FALSE(s.cull);
  EXPECT_EQ(s.polygonFront, GL_FILL);
  EXPECT_EQ(s.polygonBack, GL_FILL);
  EXPECT_EQ(s.shadeModel, GL_SMOOTH);
  EXPECT_TRUE(renderOptions.showAxes);

  GLint value = 0;
  glGetIntegerv(GL_COLOR_MATERIAL_FACE, &value);
  EXPECT_EQ(value, GL_FRONT);
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &value);
  EXPECT_EQ(value, GL_AMBIENT_AND_DIFFUSE);
  glGetIntegerv(GL_FOG_MODE, &value);
  EXPECT_EQ(value, GL_LINEAR);
  std::array<float, 4> colour{};
  glGetFloatv(GL_FOG_COLOR, colour.data());
  EXPECT_EQ(colour, (std::array<float, 4>{0.85f, 0.85f, 0.93f, 1.0f}));
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, colour.data());
  EXPECT_EQ(colour, (std::array<float, 4>{0.15f, 0.15f, 0.15f, 1.0f}));
  EXPECT_EQ(GetLight(GL_AMBIENT), (std::array<float, 4>{0.15f, 0.15f, 0.15f, 1.0f}));
  EXPECT_EQ(GetLight(GL_DIFFUSE), (std::array<float, 4>{0.85f, 0.85f, 0.85f, 1.0f}));
  // Passed with the identity as model-view matrix, so it stays as given.
  EXPECT_EQ(GetLight(GL_POSITION), (std::array<float, 4>{10, 10, 10, 0}));
}

// Each case gives the switches expected after one flip from the start state; the second flip must
// bring back the exact start state, so each case begins where the previous one began.
TEST_F(RenderOptionsTest, EachMenuEntryFlipsItsSwitchAndTwiceRestoresIt) {
  const GlSwitches start = ReadSwitches();
  struct Case {
    int value;
    bool RenderOptions::*option;
    GlSwitches changed;
  } cases[] = {
      {kMenuLighting,
       &RenderOptions::lighting,
       {false, false, true, false, true, GL_FILL, GL_FILL, GL_SMOOTH}},
      {kMenuWireframe, &RenderOptions::filled, {true, true, true, false, true, GL_LINE, GL_LINE, GL_SMOOTH}},
      {kMenuCulling, &RenderOptions::culling, {true, true, true, true, true, GL_FILL, GL_FILL, GL_SMOOTH}},
      {kMenuShading,
       &RenderOptions::smoothShading,
       {true, true, true, false, true, GL_FILL, GL_FILL, GL_FLAT}},
      {kMenuFog, &RenderOptions::fog, {true, true, true, false, false, GL_FILL, GL_FILL, GL_SMOOTH}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The member pointer picks the option this menu entry controls, so one loop covers all five
    // entries.
    const bool before = renderOptions.*c.option;
    ApplyMenuValue(c.value);
    EXPECT_NE(renderOptions.*c.option, before);
    EXPECT_TRUE(ReadSwitches() == c.changed);
    ApplyMenuValue(c.value);
    EXPECT_EQ(renderOptions.*c.option, before);
    EXPECT_TRUE(ReadSwitches() == start);
  }
  // After the loop culling is off again, so one more flip turns it on and the face it culls can be
  // read.
  GLint face = 0;
  ApplyMenuValue(kMenuCulling);
  glGetIntegerv(GL_CULL_FACE_MODE, &face);
  EXPECT_EQ(face, GL_BACK);
}

TEST_F(RenderOptionsTest, MenuValuesWithoutAnEntryChangeNothing) {
  const GlSwitches start = ReadSwitches();
  // Values with no menu entry must leave both OpenGL and renderOptions as they were.
  for (int value : {0, 5, 6, 8, 9, 10, 11, -1}) {
    ApplyMenuValue(value);
    EXPECT_TRUE(ReadSwitches() == start) << value;
  }
  const RenderOptions defaults;
  EXPECT_EQ(renderOptions.lighting, defaults.lighting);
  EXPECT_EQ(renderOptions.filled, defaults.filled);
  EXPECT_EQ(renderOptions.culling, defaults.culling);
  EXPECT_EQ(renderOptions.smoothShading, defaults.smoothShading);
  EXPECT_EQ(renderOptions.fog, defaults.fog);
}

TEST_F(RenderOptionsTest, ApplyRenderOptionsPassesEverySwitchAndResetsTheCamera) {
  // Positional initialisation follows RenderOptions' member order; the expected switches below
  // show which value lands where.
  renderOptions = {false, false, true, false, false, true};
  SetViewRotation(10, 20, 30);
  ZoomBy(-30);
  ApplyRenderOptions();
  const GlSwitches expected{false, false, true, true, false, GL_LINE, GL_LINE, GL_FLAT};
  EXPECT_TRUE(ReadSwitches() == expected);
  // Rotation and zoom are both undone: angles return to zero and the eye to (0, -1, -80).
  EXPECT_EQ(viewState.angles, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(viewState.eyeTranslation, (std::array<float, 3>{0, -1, -80}));
}

TEST_F(RenderOptionsTest, KeysTurnAndToggleTheAxesOnly) {
  struct Case {
    unsigned char key;
    std::array<float, 3> angles;
  } cases[] = {{'2', {5, 0, 0}}, {'8', {-5, 0, 0}}, {'4', {0, -5, 0}}, {'6', {0, 5, 0}},
               {'x', {0, 0, 0}}, {'B', {0, 0, 0}},  {'P', {0, 0, 0}}};
  // Each key starts from zero angles: '2' and '8' turn about X by +5 and -5, '4' and '6' about Y
  // by -5 and +5, and the other keys turn nothing.
  for (const auto& c : cases) {
    SetViewRotation(0, 0, 0);
    ApplyKey(c.key);
    EXPECT_EQ(viewState.angles, c.angles) << c.key;
  }
  // Culling is on in both renderOptions and OpenGL beforehand, so the test can show that 'w'
  // changes only showAxes.
  renderOptions.culling = true;
  SetCulling(true);
  ApplyKey('w');
  EXPECT_FALSE(renderOptions.showAxes);
  EXPECT_TRUE(renderOptions.culling);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  ApplyKey('w');
  EXPECT_TRUE(renderOptions.showAxes);
}

TEST_F(RenderOptionsTest, PointerPositionSetsTheAnglesAgainstTheStartSize) {
  struct Case {
    int x, y;
    float xAngle, yAngle;
  } cases[] = {
      {200, 200, 0, 0}, {0, 0, -180, -180}, {400, 400, 180, 180}, {600, 100, -90, 360}, {300, 50, -135, 90}};
  // The row sets the X angle and the column the Y angle, 0.9 degrees per pixel from 200, without
  // clamping: x 600 gives (600 - 200) * 0.9 = 360, and y 50 gives -135.
  for (const auto& c : cases) {
    // Both outputs start at 1 so that an output MouseAngles leaves unwritten fails every case
    // except one that expects 1.
    float xAngle = 1;
    float yAngle = 1;
    MouseAngles(c.x, c.y, xAngle, yAngle);
    EXPECT_EQ(xAngle, c.xAngle) << c.x << "," << c.y;
    EXPECT_EQ(yAngle, c.yAngle) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace zov
