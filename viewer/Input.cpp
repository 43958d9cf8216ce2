/*
 * Turns GLUT keyboard, wheel, mouse and menu events into view changes, model actions and sensor
 * input. Each callback drops events until viewerReady is set, then hands the work to an Apply
 * function or to the pointer routines, and requests a redisplay. Motion while a sensor holds the
 * pointer drags that sensor; any other motion sets the view angles absolutely from the pointer
 * position. Arrow keys go through ApplyKey, so they turn exactly as the number keys do.
 */
#include "viewer/Input.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "viewer/Benchmark.h"
#include "viewer/Framing.h"
#include "viewer/PointerInput.h"
#include "viewer/RenderOptions.h"
#include "viewer/Screenshot.h"
#include "viewer/ViewState.h"
#include "viewer/Viewer.h"
#include "viewer/ViewerArguments.h"
#include "viewer/ViewpointCycle.h"
#include "viewer/WorldClock.h"

namespace zov {

namespace {

// Prints the two vectors ReportVectors fills, two decimals each.
void PrintVectors() {
  float xp[3];
  float zp[3];
  ReportVectors(xp, zp);
  std::printf("xp: %2.2f, %2.2f, %2.2f\n", xp[0], xp[1], xp[2]);
  std::printf("zp: %2.2f, %2.2f, %2.2f\n", zp[0], zp[1], zp[2]);
  // Flushed so the report shows at once also when the output is a pipe.
  std::fflush(stdout);
}

}  // namespace

void ApplyKey(unsigned char key) {
  switch (key) {
    // Each turning key rotates by 5 about one axis: "2" and "8" change the first angle, "4" and
    // "6" the second, in opposite directions.
    case '2':
      RotateBy(5.0f, 0.0f, 0.0f);
      break;
    case '8':
      RotateBy(-5.0f, 0.0f, 0.0f);
      break;
    case '4':
      RotateBy(0.0f, -5.0f, 0.0f);
      break;
    case '6':
      RotateBy(0.0f, 5.0f, 0.0f);
      break;
    // The zoom keys pass fixed amounts (0.5, or 2 for the capitals), while the wheel multiplies
    // its step by viewScale itself.
    case 'a':
      ZoomBy(-0.5f);
      break;
    case 'A':
      ZoomBy(-2.0f);
      break;
    case 'y':
      ZoomBy(0.5f);
      break;
    case 'Y':
      ZoomBy(2.0f);
      break;
    case 'p':
      PrintVectors();
      break;
    case 'w':
      renderOptions.showAxes = !renderOptions.showAxes;
      break;
    // "f" and "v" need a loaded model; without one they do nothing.
    case 'f':
      if (currentModel) FrameModel(*currentModel);
      break;
    case 'v':
      if (currentModel) StepViewpoint(*currentModel);
      break;
    case ' ':
      ToggleWorldPause();
      break;
    // The Viewpoint cycle goes back too, along with the start view.
    case 'r':
      RestoreStartView();
      ResetViewpointCycle();
      break;
    case 'h':
      std::fputs(KeyHelp().c_str(), stdout);
      std::fflush(stdout);
      break;
    default:
      break;
  }
}

void ApplySpecialKey(int key) {
  switch (key) {
    case GLUT_KEY_LEFT:
      ApplyKey('4');
      break;
    case GLUT_KEY_RIGHT:
      ApplyKey('6');
      break;
    case GLUT_KEY_UP:
      ApplyKey('8');
      break;
    case GLUT_KEY_DOWN:
      ApplyKey('2');
      break;
    default:
      break;
  }
}

void ApplyWheel(int direction) {
  if (direction == 0) return;
  // A positive direction passes a negative amount to ZoomBy; at viewScale 0.5, for example, one
  // click passes 2.0 * 0.5 = 1.0.
  const float step = kWheelStep * viewState.viewScale;
  ZoomBy(direction > 0 ? -step : step);
}

void ApplyMenuValue(int value) {
  auto& o = renderOptions;
  switch (value) {
    case kMenuLighting:
      // The stored flag is flipped first and its new value is handed to the setter, so the option
      // and the OpenGL state change together.
      SetLighting(o.lighting = !o.lighting);
      break;
    case kMenuWireframe:
      SetFilled(o.filled = !o.filled);
      break;
    case kMenuCulling:
      SetCulling(o.culling = !o.culling);
      break;
    case kMenuShading:
      SetSmoothShading(o.smoothShading = !o.smoothShading);
      break;
    case kMenuFog:
      SetFog(o.fog = !o.fog);
      break;
    default:
      break;
  }
}

void MouseAngles(int x, int y, float& xAngle, float& yAngle) {
  // The vertical position drives xAngle and the horizontal one drives yAngle. With a window height
  // of 600, y = 0 gives -180, y = 300 gives 0 and y = 600 gives 180.
  xAngle = (static_cast<float>(2 * y) / kWindowHeight - 1.0f) * 180.0f;
  yAngle = (static_cast<float>(2 * x) / kWindowWidth - 1.0f) * 180.0f;
}

void KeyboardCallback(unsigned char key, int /*x*/, int /*y*/) {
  // Events that arrive before the viewer is ready are dropped.
  if (!viewerReady) return;
  if (key == kEscapeKey) QuitViewer();
  if (key == 'B') {
    RunBenchmark();
  } else if (key == 's') {
    // The frame saved is the frame shown.
    SaveScreenshot(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    glutSwapBuffers();
    return;
  } else {
    ApplyKey(key);
  }
  glutPostRedisplay();
}

void SpecialKeyCallback(int key, int /*x*/, int /*y*/) {
  if (!viewerReady) return;
  ApplySpecialKey(key);
  glutPostRedisplay();
}

void MouseWheelCallback(int /*wheel*/, int direction, int /*x*/, int /*y*/) {
  if (!viewerReady) return;
  ApplyWheel(direction);
  glutPostRedisplay();
}

void MotionCallback(int x, int y) {
  if (!viewerReady) return;
  // While a sensor holds the pointer, motion goes to it and the view angles stay as they are.
  if (PointerHeld()) {
    PointerDrag(x, y);
    glutPostRedisplay();
    return;
  }
  float xAngle = 0.0f;
  float yAngle = 0.0f;
  MouseAngles(x, y, xAngle, yAngle);
  SetViewRotation(xAngle, yAngle, 0.0f);
  glutPostRedisplay();
}

// A press on the geometry of a sensor goes to the sensor; any other leaves
// the view to the motion callback, as without a world.
void MouseButtonCallback(int button, int state, int x, int y) {
  // Only the left button reaches the pointing sensors.
  if (!viewerReady || button != GLUT_LEFT_BUTTON) return;
  if (state == GLUT_DOWN) {
    // A redisplay is requested only when the press landed on a sensing group.
    if (PointerPress(x, y)) glutPostRedisplay();
  } else if (PointerHeld()) {
    PointerRelease(x, y);
    glutPostRedisplay();
  }
}

void PassiveMotionCallback(int x, int y) {
  if (!viewerReady) return;
  // The window redraws only when PointerHover has something to report.
  if (PointerHover(x, y)) glutPostRedisplay();
}

void MainMenuCallback(int value) {
  // ApplyMenuValue has no case for kMenuQuit, so the quit value changes nothing there.
  if (value == kMenuQuit) QuitViewer();
  ApplyMenuValue(value);
  glutPostRedisplay();
}

}  // namespace zov
