#include "scene/TransformNode.h"

#include <GL/gl.h>

#include "scene/DrawProgram.h"
#include "scene/MatrixNesting.h"
#include "scene/Placement.h"

namespace zov {

namespace {

// Scaled transforms being drawn around the current one; only the outermost
// saves the normalisation switch and turns it on.
int scaledNesting = 0;

}  // namespace

void TransformNode::SetCenter(const Vec3f& c) {
  center = c;
  hasCenter = true;
}

void TransformNode::SetRotation(float angle, const Vec3f& axis) {
  rotationAngle = angle;
  if (angle != 0.0f) {
    rotationAxis = axis;
    hasRotation = true;
  }
}

void TransformNode::SetScale(const Vec3f& s) {
  scale = s;
  if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) {
    hasScale = true;
  }
}

void TransformNode::SetScaleOrientation(float angle, const Vec3f& axis) {
  scaleOrientationAngle = angle;
  if (angle != 0.0f) {
    scaleOrientationAxis = axis;
    hasScaleOrientation = true;
  }
}

void TransformNode::SetTranslation(const Vec3f& t) {
  translation = t;
  hasTranslation = true;
}

void TransformNode::Draw() {
  const bool pushed = BeginPlacement();
  DrawChildren();
  EndPlacement(pushed);
}

void TransformNode::DrawLive(LiveBelow& below) {
  const bool pushed = BeginPlacement();
  BeginPickName();
  below.DrawChildren(*this, 0, childCount);
  EndPickName();
  EndPlacement(pushed);
}

// Where the matrix stack has no room, the placement is kept on the CPU
// (scene/MatrixNesting.h).
bool TransformNode::BeginPlacement() {
  const bool normalizeHere = hasScale && scaledNesting == 0;
  if (normalizeHere) {
    glPushAttrib(GL_TRANSFORM_BIT);
    glEnable(GL_NORMALIZE);
  }
  if (hasScale) ++scaledNesting;
  if (!MatrixNesting::TryPush()) {
    MatrixNesting::EnterPlacement(TransformPlacement(*this));
    return false;
  }
  if (hasTranslation) glTranslatef(translation.x, translation.y, translation.z);
  if (hasCenter) glTranslatef(center.x, center.y, center.z);
  if (hasRotation) glRotatef(rotationAngle, rotationAxis.x, rotationAxis.y, rotationAxis.z);
  if (hasScale) {
    const Vec3f& axis = scaleOrientationAxis;
    if (hasScaleOrientation) glRotatef(scaleOrientationAngle, axis.x, axis.y, axis.z);
    glScalef(scale.x, scale.y, scale.z);
    if (hasScaleOrientation) glRotatef(-scaleOrientationAngle, axis.x, axis.y, axis.z);
  }
  if (hasCenter) glTranslatef(-center.x, -center.y, -center.z);
  return true;
}

void TransformNode::EndPlacement(bool pushed) {
  if (pushed) {
    MatrixNesting::Pop();
  } else {
    MatrixNesting::LeavePlacement();
  }
  if (hasScale) --scaledNesting;
  if (hasScale && scaledNesting == 0) glPopAttrib();
}

}  // namespace zov
