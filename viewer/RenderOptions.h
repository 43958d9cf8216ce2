// The user's on/off switches for the way the scene is drawn, and the steps
// that pass them to OpenGL.
#pragma once

namespace zov {

struct RenderOptions {
  bool lighting = true;
  bool filled = true;
  bool culling = false;
  bool smoothShading = true;
  bool fog = true;
  bool showAxes = true;
};

extern RenderOptions renderOptions;

void SetLighting(bool on);
void SetFilled(bool on);
void SetCulling(bool on);
void SetSmoothShading(bool on);
void SetFog(bool on);
// Passes every switch to OpenGL and puts the camera back to its start (depth
// range and fog distances included).
void ApplyRenderOptions();

}  // namespace zov
