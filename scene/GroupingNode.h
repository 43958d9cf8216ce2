// Nodes with children: Group and Transform. Children are non-owning; the
// Model owns every node. A group holds as many children as its file gives.
#pragma once

#include <vector>

#include "scene/Node.h"

namespace zov {

class GroupingNode : public Node {
 public:
  // Appends one child.
  void AddChildren(Node* child);

  int childCount = 0;  // children.size()
  std::vector<Node*> children;

 protected:
  void DrawChildren();
};

class GroupNode : public GroupingNode {
 public:
  GroupNode() { type = kGroupType; }
  void Draw() override { DrawChildren(); }
};

}  // namespace zov
