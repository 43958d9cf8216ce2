// VRML Billboard: a Group that turns about axisOfRotation so that its
// local +Z axis points to the viewer, worked out from the model-view matrix
// in every frame (an axis of 0 0 0 turns it to face the viewer fully, its
// +Y along the viewer's up). It is always drawn as a live step of the
// frame; its children stay compiled.
#pragma once

#include "scene/GroupingNode.h"
#include "scene/Placement.h"
#include "scene/Vec3f.h"

namespace zov {

class BillboardNode : public GroupNode {
 public:
  BillboardNode() { live = true; }
  void Draw() override;
  void DrawLive(LiveBelow& below) override;

  Vec3f axisOfRotation{0.0f, 1.0f, 0.0f};

 private:
  // The turn towards the viewer, from the current model-view matrix.
  Placement TurnToViewer() const;
  template <class DrawBelow>
  void DrawTurned(DrawBelow drawBelow);
};

}  // namespace zov
