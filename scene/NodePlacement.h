// Where a node stands: the placement of the grouping nodes above its first
// use below the roots, found without OpenGL.
#pragma once

#include <functional>
#include <vector>

#include "scene/Placement.h"

namespace zov {

class Node;

// Which children a walk goes into: all of them (drawn and undrawn choices
// alike), or those a frame draws now.
enum class WalkedChildren { kAll, kDrawn };

// Visits the nodes below the roots depth first in file order, each with the
// placement of the grouping nodes above it; `visit` says whether to go into
// a grouping node's children. Null children are passed over. False when
// the walk stopped after `budget` visits.
bool WalkPlaced(const std::vector<Node*>& roots, long budget, WalkedChildren children,
                const std::function<bool(const Node&, const Placement&)>& visit);

// Node visits the search may spend; beyond it the node counts as not found.
constexpr long kPlacementSearchBudget = 1000000;

// True, with the placement, when `target` is below the roots (in drawn
// and undrawn choices alike).
bool FindPlacement(const std::vector<Node*>& roots, const Node* target, Placement& placement);

// The rotation of a placement: its axes made unit length and square to each
// other (scaling and translation left out).
Placement RotationOf(const Placement& placement);

}  // namespace zov
