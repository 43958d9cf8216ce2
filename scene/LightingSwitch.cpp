/*
 * Keeps one display list that either enables lighting or does nothing, so compiled lists can
 * restore the viewer's lighting choice when they are replayed.
 */
#include "scene/LightingSwitch.h"

#include <GL/gl.h>

namespace zov {

namespace {

unsigned switchList = 0;

}  // namespace

void SetLightingSwitch(bool on) {
  // The list name is made once; later calls recompile that same list.
  if (switchList == 0) switchList = glGenLists(1);
  glNewList(switchList, GL_COMPILE);
  if (on) glEnable(GL_LIGHTING);
  glEndList();
}

void PrepareLightingSwitch() {
  if (switchList == 0) SetLightingSwitch(glIsEnabled(GL_LIGHTING) == GL_TRUE);
}

void CallLightingSwitch() {
  if (switchList != 0) glCallList(switchList);
}

}  // namespace zov
