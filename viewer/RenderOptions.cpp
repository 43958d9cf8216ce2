#include "viewer/RenderOptions.h"

#include <GL/gl.h>

#include "scene/LightingSwitch.h"
#include "viewer/ViewState.h"

namespace zov {

RenderOptions renderOptions;

// The light position is passed every time lighting comes on, so OpenGL takes
// it in the model-view frame current at that moment: the identity at
// start-up, the view matrix of the last frame afterwards.
void SetLighting(bool on) {
  // Lists that switch lighting off around unlit shapes switch it back
  // through this one.
  SetLightingSwitch(on);
  if (!on) {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    return;
  }
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, viewState.ambientColour.data());
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHTING);
  glLightfv(GL_LIGHT0, GL_AMBIENT, viewState.ambientColour.data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, viewState.diffuseColour.data());
  glLightfv(GL_LIGHT0, GL_POSITION, viewState.lightPosition.data());
  glEnable(GL_LIGHT0);
}

void SetFilled(bool on) { glPolygonMode(GL_FRONT_AND_BACK, on ? GL_FILL : GL_LINE); }

void SetCulling(bool on) {
  if (!on) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
}

void SetSmoothShading(bool on) { glShadeModel(on ? GL_SMOOTH : GL_FLAT); }

// The fog distances follow the eye and are set by ZoomBy.
void SetFog(bool on) {
  if (!on) {
    glDisable(GL_FOG);
    return;
  }
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, viewState.fogColour.data());
}

void ApplyRenderOptions() {
  SetLighting(renderOptions.lighting);
  SetFilled(renderOptions.filled);
  SetCulling(renderOptions.culling);
  SetSmoothShading(renderOptions.smoothShading);
  SetFog(renderOptions.fog);
  ResetDepthRange();
  SetEyePosition(0.0f, 1.0f, 80.0f);
  SetViewRotation(0.0f, 0.0f, 0.0f);
}

}  // namespace zov
