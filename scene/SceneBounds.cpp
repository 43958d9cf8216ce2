// The walk keeps its own stack of nodes with their placement. Every node is
// measured wherever it is used: exactly where it is first reached, through
// its kept box wherever it is reached again; the points of each face or line
// set are gathered once.
#include "scene/SceneBounds.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/DrawnChildren.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/Placement.h"
#include "scene/PointSetNode.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"
#include "scene/TextNode.h"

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

// One pass over the graph. A node reached for the first time is measured
// exactly: its points placed where its Transforms put them. A node reached
// again (used through USE) adds its own box, kept from the first time it is
// asked for, with its corners placed: each node's content is measured once,
// so sharing that doubles at every level costs no more than the file's own
// size, and nothing is left out.
class BoundsWalk {
 public:
  Bounds Run(const std::vector<Node*>& roots);
  // The box of a node in its own coordinates, kept once worked out.
  const Bounds& LocalBox(const Node* node);

 private:
  struct Item {
    const Node* node;
    Placement placement;
  };
  void Visit(const Item& item);
  void AddGeometry(const Node& geometry, const Placement& p, Bounds& into);
  void AddPoints(const std::vector<Vec3f>& points, const Placement& p, Bounds& into);
  void AddSphere(const SphereNode& sphere, const Placement& p, Bounds& into);
  // The placement a grouping node gives its children.
  static Placement ChildPlacement(const GroupingNode& group, const Placement& p);

  Bounds bounds;
  std::vector<Item> stack;
  std::unordered_set<const Node*> reached;
  std::unordered_map<const Node*, Bounds> boxes;
  std::unordered_map<const Node*, std::vector<Vec3f>> setPoints;
};

Bounds BoundsWalk::Run(const std::vector<Node*>& roots) {
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, Placement()});
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    Visit(item);
  }
  return bounds;
}

Placement BoundsWalk::ChildPlacement(const GroupingNode& group, const Placement& p) {
  return group.type == kTransformType ? p.Then(TransformPlacement(static_cast<const TransformNode&>(group))) : p;
}

// The corners of a box placed by `p`.
void AddPlacedBox(const Bounds& box, const Placement& p, Bounds& into) {
  if (box.empty) return;
  for (int corner = 0; corner < 8; ++corner) {
    p.Place({corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
             corner & 4 ? box.max.z : box.min.z},
            into);
  }
}

void BoundsWalk::Visit(const Item& item) {
  const Node* node = item.node;
  if (node == nullptr) return;
  if (!reached.insert(node).second) {
    AddPlacedBox(LocalBox(node), item.placement, bounds);
    return;
  }
  if (IsGroupingType(node->type)) {
    const auto& group = static_cast<const GroupingNode&>(*node);
    const Placement placement = ChildPlacement(group, item.placement);
    const ChildRange drawn = DrawnChildRange(group);
    for (int i = drawn.last - 1; i >= drawn.first; --i) stack.push_back({group.children[i], placement});
  } else if (node->type == kShapeType) {
    const auto& shape = static_cast<const ShapeNode&>(*node);
    if (shape.hasGeometry && shape.geometry != nullptr) AddGeometry(*shape.geometry, item.placement, bounds);
  }
}

// Recursion as deep as the grouping levels, which the reader bounds.
const Bounds& BoundsWalk::LocalBox(const Node* node) {
  const auto found = boxes.find(node);
  if (found != boxes.end()) return found->second;
  Bounds box;
  if (IsGroupingType(node->type)) {
    const auto& group = static_cast<const GroupingNode&>(*node);
    const Placement placement = ChildPlacement(group, Placement());
    const ChildRange drawn = DrawnChildRange(group);
    for (int i = drawn.first; i < drawn.last; ++i) {
      if (group.children[i] != nullptr) AddPlacedBox(LocalBox(group.children[i]), placement, box);
    }
  } else if (node->type == kShapeType) {
    const auto& shape = static_cast<const ShapeNode&>(*node);
    if (shape.hasGeometry && shape.geometry != nullptr) AddGeometry(*shape.geometry, Placement(), box);
  }
  return boxes[node] = box;
}

void BoundsWalk::AddGeometry(const Node& geometry, const Placement& p, Bounds& into) {
  switch (geometry.type) {
    case kBoxType: {
      const auto& box = static_cast<const BoxNode&>(geometry);
      AddPoints(std::vector<Vec3f>(box.corners.begin(), box.corners.end()), p, into);
      break;
    }
    case kConeType: {
      AddPoints(static_cast<const ConeNode&>(geometry).OutlinePoints(), p, into);
      break;
    }
    case kCylinderType: {
      AddPoints(static_cast<const CylinderNode&>(geometry).OutlinePoints(), p, into);
      break;
    }
    case kSphereType:
      AddSphere(static_cast<const SphereNode&>(geometry), p, into);
      break;
    case kIndexedFaceSetType:
    case kIndexedLineSetType: {
      auto found = setPoints.find(&geometry);
      if (found == setPoints.end()) {
        found = setPoints.emplace(&geometry, UsedPoints(static_cast<const IndexedFaceSetNode&>(geometry))).first;
      }
      AddPoints(found->second, p, into);
      break;
    }
    case kPointSetType: {
      const auto& set = static_cast<const PointSetNode&>(geometry);
      std::vector<Vec3f> points;
      for (std::int32_t i = 0; i < set.DrawnPointCount(); ++i) {
        const float* q = EntryAt(set.coord, i, 3);
        points.push_back({q[0], q[1], q[2]});
      }
      AddPoints(points, p, into);
      break;
    }
    case kTextType: {
      const TextMesh& mesh = static_cast<const TextNode&>(geometry).Mesh();
      if (mesh.corners.empty()) break;
      AddPoints({{mesh.low[0], mesh.low[1], 0.0f}, {mesh.high[0], mesh.high[1], 0.0f}}, p, into);
      AddPoints({{mesh.low[0], mesh.high[1], 0.0f}, {mesh.high[0], mesh.low[1], 0.0f}}, p, into);
      break;
    }
    default:
      break;
  }
}

void BoundsWalk::AddPoints(const std::vector<Vec3f>& points, const Placement& p, Bounds& into) {
  for (const Vec3f& point : points) p.Place(point, into);
}

// A sphere placed by any affine map is an ellipsoid; its extent along axis i
// is the radius times the length of row i of the linear part.
void BoundsWalk::AddSphere(const SphereNode& sphere, const Placement& p, Bounds& into) {
  const double r = std::fabs(sphere.radius);
  double half[3];
  for (int i = 0; i < 3; ++i) {
    half[i] = r * std::sqrt(p.m[i][0] * p.m[i][0] + p.m[i][1] * p.m[i][1] + p.m[i][2] * p.m[i][2]);
  }
  into.Add(p.m[0][3] - half[0], p.m[1][3] - half[1], p.m[2][3] - half[2]);
  into.Add(p.m[0][3] + half[0], p.m[1][3] + half[1], p.m[2][3] + half[2]);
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
