/*
 * Walks node trees depth-first with an explicit stack, carrying each node's accumulated Transform
 * placement, and uses that walk to find where a given node sits. RotationOf strips a placement
 * down to its rotation by orthonormalising its x and y axes.
 */
#include "scene/NodePlacement.h"

#include <cmath>

#include "scene/DrawnChildren.h"

namespace zov {

bool WalkPlaced(const std::vector<Node*>& roots, long budget, WalkedChildren children,
                const std::function<bool(const Node&, const Placement&)>& visit) {
  struct Item {
    const Node* node;
    Placement placement;
  };
  std::vector<Item> stack;
  // The roots go in reversed, so the first root is popped and visited first.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, Placement()});
  long work = 0;
  while (!stack.empty()) {
    // Every popped item costs one unit of budget; exceeding it returns false, even when the walk
    // was nearly done.
    if (++work > budget) return false;
    const Item item = stack.back();
    stack.pop_back();
    // A null child, a false visit or a non-grouping node ends that branch only.
    if (item.node == nullptr || !visit(*item.node, item.placement) || !IsGroupingType(item.node->type)) continue;
    const auto& group = static_cast<const GroupingNode&>(*item.node);
    const Placement inner = item.node->type == kTransformType
                                ? item.placement.Then(TransformPlacement(static_cast<const TransformNode&>(*item.node)))
                                : item.placement;
    const ChildRange range = children == WalkedChildren::kDrawn ? DrawnChildRange(group) : ChildRange{0, group.childCount};
    for (int i = range.last - 1; i >= range.first; --i) stack.push_back({group.children[i], inner});
  }
  return true;
}

bool FindPlacement(const std::vector<Node*>& roots, const Node* target, Placement& placement) {
  bool found = false;
  WalkPlaced(roots, kPlacementSearchBudget, WalkedChildren::kAll, [&](const Node& node, const Placement& at) {
    if (&node == target) {
      placement = at;
      found = true;
    }
    // After the match every visit returns false, so nothing is descended any more, though the
    // remaining items are still popped.
    return !found;
  });
  return found;
}

namespace {

using Axis = std::array<double, 3>;

double Dot(const Axis& a, const Axis& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool MakeUnit(Axis& a) {
  const double length = std::sqrt(Dot(a, a));
  // Rejects zero, near-zero, NaN and infinite lengths, which makes the result the identity.
  if (!(length > 1e-12) || !std::isfinite(length)) return false;
  for (double& c : a) c /= length;
  return true;
}

}  // namespace

Placement RotationOf(const Placement& p) {
  Axis x = p.Direction(1, 0, 0);
  Axis y = p.Direction(0, 1, 0);
  if (!MakeUnit(x)) return Placement();
  const double along = Dot(x, y);
  for (int i = 0; i < 3; ++i) y[i] -= along * x[i];
  if (!MakeUnit(y)) return Placement();
  const Axis z{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  Placement r;
  for (int i = 0; i < 3; ++i) {
    r.m[i][0] = x[i];
    r.m[i][1] = y[i];
    r.m[i][2] = z[i];
  }
  return r;
}

}  // namespace zov
