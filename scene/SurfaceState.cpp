#include "scene/SurfaceState.h"

#include <GL/gl.h>

#include "scene/LightingSwitch.h"
#include "scene/LookRules.h"

namespace zov {

namespace {

enum class Lighting { kUnknown, kLit, kUnlit };

struct Held {
  Surface surface;
  bool known = false;
  Lighting lighting = Lighting::kUnknown;
};

Held& held() {
  static Held state;
  return state;
}

// Only what goes into a display list being compiled is remembered: drawing
// that is carried out at once (a node drawn live in every frame, a node
// drawn on its own) sends everything, and leaves the state unknown to the
// lists compiled around it.
bool IntoList() {
  GLint list = 0;
  glGetIntegerv(GL_LIST_INDEX, &list);
  return list != 0;
}

}  // namespace

bool Surface::operator==(const Surface& other) const {
  return emissive == other.emissive && specular == other.specular && ambient == other.ambient &&
         shininess == other.shininess;
}

void ApplyLighting(bool lit) {
  Held& state = held();
  const Lighting wanted = lit ? Lighting::kLit : Lighting::kUnlit;
  const bool remembered = IntoList();
  if (remembered && state.lighting == wanted) return;
  state.lighting = remembered ? wanted : Lighting::kUnknown;
  if (lit) {
    CallLightingSwitch();
  } else {
    glDisable(GL_LIGHTING);
  }
}

bool UnlitNow() { return held().lighting == Lighting::kUnlit; }

void ApplySurface(const Surface& given) {
  Surface surface = given;
  // Without the file's lights the current colour drives the ambient term,
  // and a material's own ambient must not count as a change.
  const bool ambient = CurrentLook().sceneLights;
  if (!ambient) surface.ambient = Surface().ambient;
  Held& state = held();
  const bool remembered = IntoList();
  if (remembered && state.known && state.surface == surface) return;
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, surface.emissive.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, surface.specular.data());
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, surface.shininess);
  if (ambient) glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, surface.ambient.data());
  state.surface = surface;
  state.known = remembered;
}

void ApplyDefaultSurface() { ApplySurface(Surface()); }

void ForgetSurface() {
  held().known = false;
  held().lighting = Lighting::kUnknown;
}

void NoteDefaultSurface() {
  held().surface = Surface();
  held().known = true;
  held().lighting = Lighting::kLit;
}

}  // namespace zov
