#include "reader/SharedLists.h"

#include <GL/gl.h>

#include <unordered_map>

#include "reader/Model.h"
#include "scene/GroupingNode.h"
#include "scene/ShapeNode.h"

namespace zov {

namespace {

// Whether each node visited must be drawn in place; every node is visited
// once, so the walk is bounded by the nodes and child entries read, however
// often they are shared. Its depth is bounded by the grouping depth.
using InPlace = std::unordered_map<const Node*, bool>;

// A LOD chooses its level where it is drawn; a shape drawn from buffer
// objects cannot be held by a list.
bool DrawnInPlaceItself(const Node& node) {
  if (node.type == kLodType) return true;
  if (node.type != kShapeType) return false;
  const auto& shape = static_cast<const ShapeNode&>(node);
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
  if (!inPlace && model.IsShared(&node) && node.sharedList == 0) {
    const unsigned list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    node.Draw();
    glEndList();
    node.sharedList = list;
  }
  return inPlace;
}

}  // namespace

void CompileSharedLists(Model& model) {
  InPlace visited;
  for (Node* root : model.Roots()) CompileBelow(model, *root, visited);
}

}  // namespace zov
