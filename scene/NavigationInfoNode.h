// VRML NavigationInfo: of its fields zov uses `headlight`. The first one in
// the file counts: with headlight FALSE, zov's own light is off for the
// model and only the file's lights shine.
#pragma once

#include "scene/Node.h"

namespace zov {

class NavigationInfoNode : public Node {
 public:
  NavigationInfoNode() { type = kNavigationInfoType; }
  void Draw() override {}

  bool headlight = true;
};

}  // namespace zov
