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
  // The children it draws, kept compiled by `below`.
  void DrawLive(LiveBelow& below) override;

  // Replaces the children (events that add, remove or set children).
  void SetChildren(std::vector<Node*> list);

  int childCount = 0;  // children.size()
  std::vector<Node*> children;
  // The name the pointer's pick finds the group's geometry by (a group with
  // pointing sensors or an Anchor; 0 for none): pushed around the children
  // in every drawing, which only selection mode notices.
  unsigned pickName = 0;
  // Counts changes of the children list, so a frame that keeps the children
  // of a live node compiled knows when to compile them again.
  unsigned childrenVersion = 0;
  // A DirectionalLight (or another light that lights its group) among the
  // children lights the others.
  bool hasScopedLight = false;

 protected:
  void DrawChildren();
  void BeginPickName() const;
  void EndPickName() const;
};

class GroupNode : public GroupingNode {
 public:
  GroupNode() { type = kGroupType; }
  void Draw() override { DrawChildren(); }
};

}  // namespace zov
