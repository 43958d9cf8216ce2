/*
 * Applies a geometry's appearance, switches two-sided lighting and texturing on and off around its
 * drawing, and tells geometry type codes apart.
 */
#include "scene/GeometryNode.h"

#include <GL/gl.h>

#include "scene/AppearanceNode.h"
#include "scene/LookRules.h"
#include "scene/SurfaceState.h"

namespace zov {

void GeometryNode::ApplyAppearance() {
  // A node events change draws from its state each frame.
  if (hasAppearance && appearance->type == kAppearanceType && !appearance->live) {
    // DrawFor is told whether this geometry is drawn unlit.
    static_cast<AppearanceNode*>(appearance)->DrawFor(DrawnUnlit());
  } else if (hasAppearance) {
    DrawOrCall(*appearance);
  } else if (CurrentLook().oldLook) {
    glColor3f(0.8f, 0.8f, 0.8f);
  } else {
    ApplyUnlitWhite();
  }
}

void GeometryNode::EndTexturing() { glDisable(GL_TEXTURE_2D); }

void GeometryNode::BeginTwoSidedLighting() {
  // An unlit shape looks the same from both sides.
  if (UnlitNow()) return;
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  // Colour material on both faces makes later glColor calls set the back material as well.
  glColorMaterial(GL_FRONT_AND_BACK, ColourMaterialMode());
}

void GeometryNode::EndTwoSidedLighting() {
  if (UnlitNow()) return;
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  // Colour material goes back to the front faces only.
  glColorMaterial(GL_FRONT, ColourMaterialMode());
}

bool GeometryNode::MayBeTextured() const {
  // The type check comes first, as only then is the static_cast to AppearanceNode valid.
  return hasAppearance && appearance != nullptr && appearance->type == kAppearanceType &&
         static_cast<const AppearanceNode*>(appearance)->hasTexture;
}

bool IsGeometryType(NodeType type) {
  // ElevationGrid and Extrusion carry kIndexedFaceSetType, so they are covered here too.
  switch (type) {
    case kBoxType:
    case kConeType:
    case kCylinderType:
    case kSphereType:
    case kIndexedFaceSetType:
    case kIndexedLineSetType:
    case kPointSetType:
    case kTextType:
      return true;
    default:
      return false;
  }
}

}  // namespace zov
