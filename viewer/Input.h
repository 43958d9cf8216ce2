// Keyboard, mouse motion and main menu. The GLUT callbacks test that the
// viewer is ready, act and request a redisplay; the actions themselves
// (ApplyKey, ApplyMenuValue, MouseAngles) need no window.
#pragma once

namespace zov {

enum MainMenuValue {
  kMenuLighting = 1,
  kMenuWireframe = 2,
  kMenuCulling = 3,
  kMenuShading = 4,
  kMenuFog = 7,
  kMenuQuit = 10,
};

constexpr unsigned char kEscapeKey = 27;
// One click of the mouse wheel moves the eye as far as "A" and "Y" do, in
// the view's scale (larger or smaller after framing).
constexpr float kWheelStep = 2.0f;

// The keys that turn, zoom, frame the model, step through its Viewpoints,
// go back to the start position, report, print the key list and toggle the
// axes; any other key (including Escape, "B" and "s", which the callback
// handles) does nothing here.
void ApplyKey(unsigned char key);
// The arrow keys (GLUT's key codes) turn as "4", "6", "8" and "2" do.
void ApplySpecialKey(int key);
// One wheel click: a positive direction brings the model nearer.
void ApplyWheel(int direction);
// Flips the switch of a main menu entry and passes it to OpenGL; values
// without an entry (and "Beenden", which the callback handles) do nothing.
void ApplyMenuValue(int value);
// The pointer position sets the view angles absolutely, measured against the
// start-up window size: the centre gives 0, the edges -180 and 180.
void MouseAngles(int x, int y, float& xAngle, float& yAngle);

void KeyboardCallback(unsigned char key, int x, int y);
void SpecialKeyCallback(int key, int x, int y);
void MouseWheelCallback(int wheel, int direction, int x, int y);
void MotionCallback(int x, int y);
// Buttons and motion without a button, for the pointing sensors of a world.
void MouseButtonCallback(int button, int state, int x, int y);
void PassiveMotionCallback(int x, int y);
void MainMenuCallback(int value);

}  // namespace zov
