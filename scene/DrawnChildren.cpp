/*
 * Picks, by node type, the children a grouping node's drawing visits.
 */
#include "scene/DrawnChildren.h"

#include "scene/LodNode.h"
#include "scene/SwitchNode.h"

namespace zov {

namespace {

// An index outside [0, count), such as a Switch's -1, gives the empty range {0, 0}.
ChildRange One(int index, int count) {
  if (index < 0 || index >= count) return {};
  return {index, index + 1};
}

}  // namespace

bool IsGroupingType(NodeType type) {
  return type == kGroupType || type == kTransformType || type == kSwitchType || type == kLodType;
}

ChildRange DrawnChildRange(const GroupingNode& group) {
  switch (group.type) {
    case kSwitchType:
      return One(static_cast<const SwitchNode&>(group).whichChoice, group.childCount);
    case kLodType:
      return One(static_cast<const LodNode&>(group).chosenLevel, group.childCount);
    default:
      return {0, group.childCount};
  }
}

}  // namespace zov
