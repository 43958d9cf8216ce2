#include "reader/SharedLists.h"

#include <GL/gl.h>

#include <unordered_map>

#include "reader/Model.h"
#include "scene/AppearanceNode.h"
#include "scene/GroupingNode.h"
#include "scene/LightNodes.h"
#include "scene/MatrixNesting.h"
#include "scene/ShapeNode.h"

namespace zov {

namespace {

// Whether each node visited must be drawn in place; every node is visited
// once, so the walk is bounded by the nodes and child entries read, however
// often they are shared. Its depth is bounded by the grouping depth.
using InPlace = std::unordered_map<const Node*, bool>;

// Whether a shape draws a node events change (drawn as a step of the frame
// of its own).
bool HoldsLiveNode(const ShapeNode& shape) {
  if (shape.live) return true;
  if (!shape.hasGeometry || shape.geometry == nullptr) return false;
  if (shape.geometry->live) return true;
  // The Shape draws its geometry with its own appearance.
  if (!shape.hasAppearance || shape.appearance == nullptr) return false;
  if (shape.appearance->live) return true;
  const auto* appearance = dynamic_cast<const AppearanceNode*>(shape.appearance);
  if (appearance == nullptr) return false;
  return (appearance->hasMaterial && appearance->material->live) ||
         (appearance->hasTextureTransform && appearance->textureTransform->live);
}

// A LOD chooses its level where it is drawn; a shape drawn from buffer
// objects cannot be held by a list, and neither can a node events change.
bool DrawnInPlaceItself(const Node& node) {
  // A light is placed where it is drawn, and lights the shapes around it.
  if (node.type == kLodType || node.live || IsLightType(node.type)) return true;
  if (node.type != kShapeType) return false;
  const auto& shape = static_cast<const ShapeNode&>(node);
  if (HoldsLiveNode(shape)) return true;
  // A shape that lets light through is drawn after the others, from each
  // place it is used.
  if (shape.LetsLightThrough()) return true;
  return shape.hasGeometry && shape.geometry != nullptr && shape.geometry->DrawsFromBuffers();
}

bool CompileBelow(const Model& model, Node& node, InPlace& visited) {
  const auto found = visited.find(&node);
  if (found != visited.end()) return found->second;
  bool inPlace = DrawnInPlaceItself(node);
  if (auto* group = dynamic_cast<GroupingNode*>(&node)) {
    for (Node* child : group->children) inPlace = CompileBelow(model, *child, visited) || inPlace;
  }
  visited[&node] = inPlace;
  if (!inPlace && model.IsShared(&node) && node.sharedList == 0) MatrixNesting::CompileList(node);
  return inPlace;
}

}  // namespace

void CompileSharedLists(Model& model) {
  InPlace visited;
  for (Node* root : model.Roots()) CompileBelow(model, *root, visited);
}

}  // namespace zov
