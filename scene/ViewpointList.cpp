#include "scene/ViewpointList.h"

#include <cmath>
#include <unordered_map>

#include "scene/DrawnChildren.h"
#include "scene/NodePlacement.h"
#include "scene/Placement.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

using Vec3d = std::array<double, 3>;

double Dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// False for a vector too short to give a direction.
bool Unit(Vec3d& v) {
  const double length = std::sqrt(Dot(v, v));
  if (!(length > 1e-12) || !std::isfinite(length)) return false;
  for (double& c : v) c /= length;
  return true;
}

PlacedViewpoint Place(const ViewpointNode& node, const Placement& parent) {
  const Placement camera =
      parent.Then(Placement::Translate(node.position.x, node.position.y, node.position.z))
          .Then(Placement::Rotate(node.orientationAngle * kDegreesPerRadian, node.orientationAxis));
  PlacedViewpoint placed;
  placed.node = &node;
  placed.eye = camera.Point(0, 0, 0);
  // Gram-Schmidt keeps the camera rigid when a parent scales unevenly.
  Vec3d back = camera.Direction(0, 0, 1);
  Vec3d up = camera.Direction(0, 1, 0);
  if (!Unit(back)) return placed;
  const double along = Dot(up, back);
  for (int i = 0; i < 3; ++i) up[i] -= along * back[i];
  if (!Unit(up)) return placed;
  placed.back = back;
  placed.up = up;
  placed.right = Cross(up, back);
  return placed;
}

// Whether a Viewpoint lies below the node, worked out once per node: the
// search passes over subtrees without one, so a large model is searched in
// the time of its grouping nodes. Recursion as deep as the grouping levels.
bool HoldsViewpoint(const Node* node, std::unordered_map<const Node*, bool>& known) {
  if (node == nullptr) return false;
  if (node->type == kViewpointType) return true;
  if (!IsGroupingType(node->type)) return false;
  const auto found = known.find(node);
  if (found != known.end()) return found->second;
  bool holds = false;
  for (const Node* child : static_cast<const GroupingNode&>(*node).children) {
    holds = HoldsViewpoint(child, known) || holds;
  }
  return known[node] = holds;
}

}  // namespace

std::vector<PlacedViewpoint> FindViewpoints(const std::vector<Node*>& roots) {
  std::vector<PlacedViewpoint> found;
  std::unordered_map<const Node*, bool> known;
  const bool whole = WalkPlaced(roots, kViewpointSearchBudget, WalkedChildren::kAll,
                                [&](const Node& node, const Placement& placement) {
                                  if (!HoldsViewpoint(&node, known)) return false;
                                  if (node.type != kViewpointType) return true;
                                  found.push_back(Place(static_cast<const ViewpointNode&>(node), placement));
                                  return false;
                                });
  if (!whole) LogLine("Die Ansichten des Modells wurden nur teilweise gesucht: es verwendet seine Knoten zu oft.");
  return found;
}

}  // namespace zov
