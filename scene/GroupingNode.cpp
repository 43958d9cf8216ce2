/*
 * Keeps a group's child list and draws the children inside a light scope and a pick name, each
 * child as a compiled list, a recorded live step or a direct draw.
 */
#include "scene/GroupingNode.h"

#include "scene/DrawProgram.h"
#include "scene/DrawnChildren.h"
#include "scene/MatrixNesting.h"

#include <GL/gl.h>

#include <utility>

#include "scene/LightNodes.h"
#include "scene/SceneLights.h"
#include "scene/SurfaceState.h"

namespace zov {

void GroupingNode::AddChildren(Node* child) {
  children.push_back(child);
  ++childCount;
  // Only SetChildren counts a new childrenVersion.
  if (LightsItsGroup(*child)) hasScopedLight = true;
}

void GroupingNode::SetChildren(std::vector<Node*> list) {
  children = std::move(list);
  childCount = static_cast<int>(children.size());
  ++childrenVersion;
  // The flag is worked out again from the new list, as a light that was removed no longer lights
  // the group.
  hasScopedLight = false;
  for (const Node* child : children) {
    if (LightsItsGroup(*child)) hasScopedLight = true;
  }
}

void DrawOrCall(Node& node) {
  if (node.live) {
    if (DrawProgram* program = DrawProgram::Recording()) {
      program->AddLiveStep(node);
      // A live node is recorded as a step and not drawn now.
      return;
    }
  }
  if (MatrixNesting::ListFits(node)) {
    if (SceneLights* lights = SceneLights::Compiling()) lights->BeforeDrawing(node);
    MatrixNesting::CallList(node);
    // The list may have left any material behind.
    ForgetSurface();
  } else {
    node.Draw();
  }
}

void GroupingNode::BeginPickName() const {
  // Name 0 means none, so the push and the pop are skipped together.
  if (pickName != 0) glPushName(pickName);
}

void GroupingNode::EndPickName() const {
  if (pickName != 0) glPopName();
}

void GroupingNode::DrawChildren() {
  SceneLights* lights = hasScopedLight ? SceneLights::Compiling() : nullptr;
  // The light scope opens before the pick name and closes after it, so the two nest.
  if (lights != nullptr) lights->OpenScope(children);
  BeginPickName();
  for (Node* child : children) DrawOrCall(*child);
  EndPickName();
  if (lights != nullptr) lights->CloseScope();
}

void GroupingNode::DrawLive(LiveBelow& below) {
  const ChildRange range = DrawnChildRange(*this);
  SceneLights* lights = hasScopedLight ? SceneLights::Compiling() : nullptr;
  if (lights != nullptr) lights->OpenScope(children);
  BeginPickName();
  below.DrawChildren(*this, range.first, range.last);
  EndPickName();
  if (lights != nullptr) lights->CloseScope();
}

}  // namespace zov
