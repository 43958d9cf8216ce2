#include "scene/GroupingNode.h"

#include "support/MessageLog.h"

namespace zov {

void GroupingNode::AddChildren(Node* child) {
  if (childCount >= kMaxChildren) {
    LogMessage("GroupingNode::AddChildren: max Children erreicht.");
    return;
  }
  children[static_cast<std::size_t>(childCount)] = child;
  ++childCount;
}

void GroupingNode::DrawChildren() {
  for (int i = 0; i < childCount; ++i) children[static_cast<std::size_t>(i)]->Draw();
}

}  // namespace zov
