#include "scene/GroupingNode.h"

#include <GL/gl.h>

namespace zov {

void GroupingNode::AddChildren(Node* child) {
  children.push_back(child);
  ++childCount;
}

void DrawOrCall(Node& node) {
  if (node.sharedList != 0) {
    glCallList(node.sharedList);
  } else {
    node.Draw();
  }
}

void GroupingNode::DrawChildren() {
  for (Node* child : children) DrawOrCall(*child);
}

}  // namespace zov
