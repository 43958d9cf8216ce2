// Viewpoints: found with the placement of their Transforms, and the camera
// the viewer builds from one puts the eye at its position looking along its
// orientation.
#include <GL/gl.h>

#include <cmath>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/GroupingNode.h"
#include "scene/SwitchNode.h"
#include "scene/TransformNode.h"
#include "scene/ViewpointList.h"
#include "viewer/Input.h"
#include "viewer/ViewState.h"
#include "viewer/Viewer.h"
#include "viewer/ViewpointCycle.h"

namespace zov {
namespace {

using ViewpointTest = GlTest;

// The view matrix applied to a point.
std::array<double, 3> Viewed(const std::array<double, 3>& p) {
  const auto& m = viewState.viewMatrix;
  std::array<double, 3> r{};
  for (int i = 0; i < 3; ++i) r[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + m[12 + i];
  return r;
}

TEST_F(ViewpointTest, TransformedViewpointBecomesTheCamera) {
  InitView(400, 400);
  // A Viewpoint at (0, 0, 10) turned 90 degrees about +Y (so it looks along
  // -X), under a Transform that moves it by (1, 2, 3) and scales by 2.
  ViewpointNode viewpoint;
  viewpoint.position = {0, 0, 10};
  viewpoint.orientationAxis = {0, 1, 0};
  viewpoint.orientationAngle = 1.5707963f;
  viewpoint.fieldOfView = 0.5f;
  TransformNode transform;
  transform.SetTranslation({1, 2, 3});
  transform.SetScale({2, 2, 2});
  transform.AddChildren(&viewpoint);
  SwitchNode hidden;  // a Viewpoint in a choice not drawn is still found
  ViewpointNode second;
  hidden.AddChildren(&second);
  const std::vector<PlacedViewpoint> found = FindViewpoints({&transform, &hidden});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].node, &viewpoint);
  EXPECT_NEAR(found[0].eye[0], 1, 1e-9);
  EXPECT_NEAR(found[0].eye[2], 23, 1e-9);
  EXPECT_NEAR(found[0].back[0], 1, 1e-6) << "the camera looks along -X";

  ApplyViewpoint(found[0]);
  const auto eye = Viewed(found[0].eye);
  for (double c : eye) EXPECT_NEAR(c, 0, 1e-4);
  const auto ahead = Viewed({found[0].eye[0] - 1, found[0].eye[1], found[0].eye[2]});
  EXPECT_NEAR(ahead[2], -1, 1e-5);
  const auto above = Viewed({found[0].eye[0], found[0].eye[1] + 1, found[0].eye[2]});
  EXPECT_NEAR(above[1], 1, 1e-5);
  EXPECT_NEAR(viewState.fieldOfView, 0.5 * 57.29577951308232, 1e-4);

  RestoreStartView();
  EXPECT_EQ(viewState.fieldOfView, ViewState().fieldOfView);
  EXPECT_EQ(viewState.eyeTranslation, (std::array<float, 3>{0, -1, -80}));
}

TEST_F(ViewpointTest, CameraLookingStraightDownIsKept) {
  InitView(400, 400);
  ViewpointNode down;
  down.position = {0, 5, 0};
  down.orientationAxis = {1, 0, 0};
  down.orientationAngle = -1.5707963f;
  const auto found = FindViewpoints({&down});
  ASSERT_EQ(found.size(), 1u);
  ApplyViewpoint(found[0]);
  EXPECT_NEAR(Viewed({0, 0, 0})[2], -5, 1e-4) << "the origin lies 5 ahead";
  EXPECT_NEAR(Viewed({0, 0, -1})[1], 1, 1e-4) << "-Z is up in the picture";
}

// The key v on a model whose second Viewpoint sits under a Transform: each
// press prints the description and moves the camera there; after the last
// the start position returns.
TEST_F(ViewpointTest, KeyVStepsThroughTheViewpointsAndBack) {
  InitView(400, 400);
  currentModel = std::make_unique<Model>(FixturePath("vrml97/viewpoints.wrl"));
  ResetViewpointCycle();
  StdoutCapture capture;
  ApplyKey('v');
  EXPECT_EQ(CurrentViewpointIndex(), 0);
  EXPECT_EQ(viewState.eyeTranslation, (std::array<float, 3>{0, 0, -30}));
  ApplyKey('v');
  EXPECT_EQ(CurrentViewpointIndex(), 1);
  // Eye at (40, 10, 0) looking down: the box at (40, 0, 0) lies 10 ahead.
  EXPECT_NEAR(Viewed({40, 0, 0})[2], -10, 1e-4);
  EXPECT_NEAR(Viewed({40, 0, 0})[0], 0, 1e-4);
  EXPECT_NEAR(viewState.fieldOfView, 0.4 * 57.29577951308232, 1e-3);
  ApplyKey('v');
  EXPECT_EQ(CurrentViewpointIndex(), -1);
  EXPECT_EQ(viewState.eyeTranslation, (std::array<float, 3>{0, -1, -80}));
  EXPECT_EQ(viewState.fieldOfView, ViewState().fieldOfView);
  EXPECT_EQ(capture.Text(), "Ansicht 1 von 2: Vorne\nAnsicht 2 von 2: Oben\nStartansicht\n");
  currentModel.reset();
}

}  // namespace
}  // namespace zov
