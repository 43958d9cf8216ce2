/*
 * Stores the inverse of the frame's root model-view matrix and combines it with whatever
 * model-view matrix is current later.
 */
#include "scene/FramePlacement.h"

#include <GL/gl.h>

namespace zov {

namespace {

Placement rootInverse;

Placement CurrentModelView() {
  float gl[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, gl);
  return Placement::FromGl(gl);
}

}  // namespace

void NoteFrameRoot() {
  // A root matrix that cannot be inverted falls back to a default Placement.
  if (!CurrentModelView().Invert(rootInverse)) rootInverse = Placement();
}

Placement PlacementInFrame() { return rootInverse.Then(CurrentModelView()); }

}  // namespace zov
