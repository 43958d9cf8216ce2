// VRML Switch: draws only the child whichChoice names; -1 (the default) and
// any number past the children draw nothing.
#pragma once

#include "scene/GroupingNode.h"

namespace zov {

class SwitchNode : public GroupingNode {
 public:
  SwitchNode() { type = kSwitchType; }
  void Draw() override;

  int whichChoice = -1;
};

}  // namespace zov
