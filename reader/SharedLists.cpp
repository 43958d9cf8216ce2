#include "reader/SharedLists.h"

#include <GL/gl.h>

#include <unordered_map>

#include "reader/Model.h"
#include "scene/GroupingNode.h"

namespace zov {

namespace {

// Whether each node visited holds a LOD; every node is visited once, so the
// walk is bounded by the nodes and child entries read, however often they
// are shared. Its depth is bounded by the grouping depth.
using HoldsLod = std::unordered_map<const Node*, bool>;

bool CompileBelow(const Model& model, Node& node, HoldsLod& visited) {
  const auto found = visited.find(&node);
  if (found != visited.end()) return found->second;
  bool lod = node.type == kLodType;
  if (auto* group = dynamic_cast<GroupingNode*>(&node)) {
    for (Node* child : group->children) lod = CompileBelow(model, *child, visited) || lod;
  }
  visited[&node] = lod;
  if (!lod && model.IsShared(&node) && node.sharedList == 0) {
    const unsigned list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    node.Draw();
    glEndList();
    node.sharedList = list;
  }
  return lod;
}

}  // namespace

void CompileSharedLists(Model& model) {
  HoldsLod visited;
  for (Node* root : model.Roots()) CompileBelow(model, *root, visited);
}

}  // namespace zov
