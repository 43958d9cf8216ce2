// The walk keeps its own stack of nodes with their placement, so a deep
// chain of Transforms (USE can stack grouping nodes beyond the reader's
// nesting bound) needs no deep recursion. Every node is measured wherever it
// is used; the points of each face or line set are gathered once.
#include "scene/SceneBounds.h"

#include <cmath>
#include <unordered_map>

#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/DrawnChildren.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/Placement.h"
#include "scene/PointSetNode.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

// The points a face or line set draws, each once.
std::vector<Vec3f> UsedPoints(const IndexedFaceSetNode& set) {
  std::vector<Vec3f> points;
  if (!set.hasCoord || !set.hasCoordIndex) return points;
  std::vector<bool> taken(static_cast<std::size_t>(set.coordEntries), false);
  ForEachFace(set.coordIndex, [&](const FaceRange& face) {
    if (!set.IsFaceDrawable(face.face)) return;
    for (std::int32_t k = face.start; k < face.end; ++k) {
      const std::int32_t index = set.coordIndex[k];
      if (index < 0 || index >= set.coordEntries || taken[index]) continue;
      taken[index] = true;
      const float* p = EntryAt(set.coord, index, 3);
      points.push_back({p[0], p[1], p[2]});
    }
  });
  return points;
}

class BoundsWalk {
 public:
  Bounds Run(const std::vector<Node*>& roots);

 private:
  struct Item {
    const Node* node;
    Placement placement;
  };
  void Visit(const Item& item);
  void AddGeometry(const Node& geometry, const Placement& p);
  void AddPoints(const std::vector<Vec3f>& points, const Placement& p);
  void AddSphere(const SphereNode& sphere, const Placement& p);

  Bounds bounds;
  std::vector<Item> stack;
  std::unordered_map<const Node*, std::vector<Vec3f>> setPoints;
  long work = 0;
};

Bounds BoundsWalk::Run(const std::vector<Node*>& roots) {
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, Placement()});
  while (!stack.empty()) {
    if (++work > kBoundsWorkBudget) {
      LogMessage("Die Ausdehnung des Modells wurde nur teilweise erfasst: es verwendet seine Knoten zu oft.");
      break;
    }
    const Item item = stack.back();
    stack.pop_back();
    Visit(item);
  }
  return bounds;
}

void BoundsWalk::Visit(const Item& item) {
  const Node* node = item.node;
  if (node == nullptr) return;
  if (IsGroupingType(node->type)) {
    const auto& group = static_cast<const GroupingNode&>(*node);
    const Placement placement =
        node->type == kTransformType
            ? item.placement.Then(TransformPlacement(static_cast<const TransformNode&>(*node)))
            : item.placement;
    const ChildRange drawn = DrawnChildRange(group);
    for (int i = drawn.last - 1; i >= drawn.first; --i) stack.push_back({group.children[i], placement});
  } else if (node->type == kShapeType) {
    const auto& shape = static_cast<const ShapeNode&>(*node);
    if (shape.hasGeometry && shape.geometry != nullptr) AddGeometry(*shape.geometry, item.placement);
  }
}

void BoundsWalk::AddGeometry(const Node& geometry, const Placement& p) {
  switch (geometry.type) {
    case kBoxType: {
      const auto& box = static_cast<const BoxNode&>(geometry);
      AddPoints(std::vector<Vec3f>(box.corners.begin(), box.corners.end()), p);
      break;
    }
    case kConeType: {
      const auto& cone = static_cast<const ConeNode&>(geometry);
      if (cone.side || cone.bottom) AddPoints(std::vector<Vec3f>(cone.ring.begin(), cone.ring.end()), p);
      if (cone.side) AddPoints({cone.apex}, p);
      break;
    }
    case kCylinderType: {
      const auto& cylinder = static_cast<const CylinderNode&>(geometry);
      const auto& top = cylinder.topRing;
      const auto& bottom = cylinder.bottomRing;
      if (cylinder.side || cylinder.top) AddPoints(std::vector<Vec3f>(top.begin(), top.end()), p);
      if (cylinder.side || cylinder.bottom) AddPoints(std::vector<Vec3f>(bottom.begin(), bottom.end()), p);
      break;
    }
    case kSphereType:
      AddSphere(static_cast<const SphereNode&>(geometry), p);
      break;
    case kIndexedFaceSetType:
    case kIndexedLineSetType: {
      auto found = setPoints.find(&geometry);
      if (found == setPoints.end()) {
        const auto& set = static_cast<const IndexedFaceSetNode&>(geometry);
        work += static_cast<long>(set.coordIndex.size());
        found = setPoints.emplace(&geometry, UsedPoints(set)).first;
      }
      AddPoints(found->second, p);
      break;
    }
    case kPointSetType: {
      const auto& set = static_cast<const PointSetNode&>(geometry);
      std::vector<Vec3f> points;
      for (std::int32_t i = 0; i < set.DrawnPointCount(); ++i) {
        const float* q = EntryAt(set.coord, i, 3);
        points.push_back({q[0], q[1], q[2]});
      }
      AddPoints(points, p);
      break;
    }
    default:
      break;
  }
}

void BoundsWalk::AddPoints(const std::vector<Vec3f>& points, const Placement& p) {
  work += static_cast<long>(points.size());
  for (const Vec3f& point : points) p.Place(point, bounds);
}

// A sphere placed by any affine map is an ellipsoid; its extent along axis i
// is the radius times the length of row i of the linear part.
void BoundsWalk::AddSphere(const SphereNode& sphere, const Placement& p) {
  const double r = std::fabs(sphere.radius);
  double half[3];
  for (int i = 0; i < 3; ++i) {
    half[i] = r * std::sqrt(p.m[i][0] * p.m[i][0] + p.m[i][1] * p.m[i][1] + p.m[i][2] * p.m[i][2]);
  }
  bounds.Add(p.m[0][3] - half[0], p.m[1][3] - half[1], p.m[2][3] - half[2]);
  bounds.Add(p.m[0][3] + half[0], p.m[1][3] + half[1], p.m[2][3] + half[2]);
}

}  // namespace

void Bounds::Add(double x, double y, double z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  const Vec3f p{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
  if (empty) {
    min = p;
    max = p;
    empty = false;
    return;
  }
  min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z)};
  max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z)};
}

Vec3f Bounds::Centre() const {
  return {static_cast<float>((static_cast<double>(min.x) + max.x) / 2),
          static_cast<float>((static_cast<double>(min.y) + max.y) / 2),
          static_cast<float>((static_cast<double>(min.z) + max.z) / 2)};
}

Bounds ComputeSceneBounds(const std::vector<Node*>& roots) {
  BoundsWalk walk;
  return walk.Run(roots);
}

}  // namespace zov
