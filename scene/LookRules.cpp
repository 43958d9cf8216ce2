/*
 * Holds the single shared LookRules and derives from it which material terms glColor drives.
 */
#include "scene/LookRules.h"

#include <GL/gl.h>

namespace zov {

LookRules& CurrentLook() {
  static LookRules rules;
  return rules;
}

unsigned ColourMaterialMode() { return CurrentLook().sceneLights ? GL_DIFFUSE : GL_AMBIENT_AND_DIFFUSE; }

}  // namespace zov
