// VRML Transform: places its children by translation, centre, rotation,
// scale and scale orientation. Angles are stored in degrees.
#pragma once

#include "scene/GroupingNode.h"
#include "scene/Vec3f.h"

namespace zov {

class TransformNode : public GroupingNode {
 public:
  TransformNode() { type = kTransformType; }

  void SetCenter(const Vec3f& c);
  void SetRotation(float angle, const Vec3f& axis);
  // A scale other than (1, 1, 1) makes drawing switch GL_NORMALIZE on around
  // the children, so lit children keep unit normals, and restore it after.
  void SetScale(const Vec3f& s);
  void SetScaleOrientation(float angle, const Vec3f& axis);
  void SetTranslation(const Vec3f& t);

  void Draw() override;
  void DrawLive(LiveBelow& below) override;

  Vec3f center;
  float rotationAngle = 0.0f;
  Vec3f rotationAxis;
  Vec3f scale{1.0f, 1.0f, 1.0f};
  float scaleOrientationAngle = 0.0f;
  Vec3f scaleOrientationAxis;
  Vec3f translation;
  bool hasCenter = false;
  bool hasRotation = false;
  bool hasScale = false;
  bool hasScaleOrientation = false;
  bool hasTranslation = false;

 private:
  // The placement before the children and its end after them; true when
  // the matrix was pushed for it.
  bool BeginPlacement();
  void EndPlacement(bool pushed);
};

}  // namespace zov
