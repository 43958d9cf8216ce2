// Where a node stands: the placement of the grouping nodes above its first
// use below the roots, found without OpenGL.
#pragma once

#include <vector>

#include "scene/Placement.h"

namespace zov {

class Node;

// Node visits the search may spend; beyond it the node counts as not found.
constexpr long kPlacementSearchBudget = 1000000;

// True, with the placement, when `target` is below the roots (in drawn
// and undrawn choices alike).
bool FindPlacement(const std::vector<Node*>& roots, const Node* target, Placement& placement);

// The rotation of a placement: its axes made unit length and square to each
// other (scaling and translation left out).
Placement RotationOf(const Placement& placement);

}  // namespace zov
