#include "scene/GroupingNode.h"

namespace zov {

void GroupingNode::AddChildren(Node* child) {
  children.push_back(child);
  ++childCount;
}

void GroupingNode::DrawChildren() {
  for (Node* child : children) child->Draw();
}

}  // namespace zov
