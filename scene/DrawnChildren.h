// Which children a grouping node draws, for the walks over the scene graph
// (bounds, counts) that must see what drawing sees.
#pragma once

#include "scene/GroupingNode.h"

namespace zov {

// True for Group, Transform, Switch and LOD (Billboard, Collision and Anchor
// are read as Groups).
bool IsGroupingType(NodeType type);

// The children [first, last) the node draws: all of a Group or Transform,
// the chosen one of a Switch, the chosen level of a LOD.
struct ChildRange {
  int first = 0;
  int last = 0;
};
ChildRange DrawnChildRange(const GroupingNode& group);

}  // namespace zov
