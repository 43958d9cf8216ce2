// Nodes with children: Group and Transform. Children are non-owning; the
// Model owns every node.
#pragma once

#include <array>

#include "scene/Node.h"

namespace zov {

constexpr int kMaxChildren = 30;

class GroupingNode : public Node {
 public:
  // Appends one child; a full list logs a message and refuses the child.
  void AddChildren(Node* child);

  int childCount = 0;
  std::array<Node*, kMaxChildren> children{};

 protected:
  void DrawChildren();
};

class GroupNode : public GroupingNode {
 public:
  GroupNode() { type = kGroupType; }
  void Draw() override { DrawChildren(); }
};

}  // namespace zov
