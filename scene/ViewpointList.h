// The Viewpoints of a scene in file order, each with the placement of the
// grouping nodes above it, as a camera: eye position and unit axes.
#pragma once

#include <array>
#include <vector>

#include "scene/ViewpointNode.h"

namespace zov {

// Visits of nodes that hold a Viewpoint one search may spend (subtrees
// without one are passed over); a scene that uses such nodes again so often
// that it needs more is searched only in part, and a log line says so.
constexpr long kViewpointSearchBudget = 1000000;

struct PlacedViewpoint {
  const ViewpointNode* node = nullptr;
  std::array<double, 3> eye{};
  // The camera's right, up and backward directions (the view looks along
  // -back), unit length and at right angles also under a scaling parent.
  std::array<double, 3> right{1, 0, 0};
  std::array<double, 3> up{0, 1, 0};
  std::array<double, 3> back{0, 0, 1};
};

// Every Viewpoint below the roots, also in Switch choices and LOD levels not
// drawn; a Viewpoint used again through USE appears at each use.
std::vector<PlacedViewpoint> FindViewpoints(const std::vector<Node*>& roots);

}  // namespace zov
