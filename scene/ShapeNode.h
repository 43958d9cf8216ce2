// VRML Shape: joins an appearance and a geometry. The geometry draws the
// appearance itself; the Shape decides whether it is lit (a shape without
// material, and lines and points, are drawn unlit), sets the lights of its
// place, and leaves a shape that lets light through to be drawn after the
// opaque ones (scene/TransparentShapes.h). It hands the geometry its own
// appearance first, so a geometry USEd by several Shapes is drawn with each
// Shape's appearance.
#pragma once

#include "scene/GeometryNode.h"

namespace zov {

class ShapeNode : public Node {
 public:
  ShapeNode() { type = kShapeType; }
  void Draw() override;
  // A geometry events change is drawn as a step of the frame of its own; the
  // Shape takes that step, so every replay draws it with this Shape's
  // appearance.
  void DrawLive(LiveBelow& below) override;
  // The geometry with the appearance, lit or not, at the current place.
  void DrawHere();
  void DrawBlendedHere();

  // False where lighting is switched off around the geometry.
  bool Lit() const;
  bool LetsLightThrough() const;

  Node* appearance = nullptr;
  GeometryNode* geometry = nullptr;
  bool hasAppearance = false;
  bool hasGeometry = false;
};

}  // namespace zov
