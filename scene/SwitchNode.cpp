/*
 * Range-checks whichChoice before indexing children, so negatives draw nothing.
 */
#include "scene/SwitchNode.h"

namespace zov {

void SwitchNode::Draw() {
  if (whichChoice < 0 || whichChoice >= childCount) return;
  DrawOrCall(*children[static_cast<std::size_t>(whichChoice)]);
}

}  // namespace zov
