// Affine placements as the grouping nodes compose them, computed without
// OpenGL: for the walks over the scene graph (bounds, viewpoints).
#pragma once

#include <array>
#include <vector>

#include "scene/SceneBounds.h"
#include "scene/TransformNode.h"
#include "scene/Vec3f.h"

namespace zov {

// Three rows of a 4 x 4 matrix acting on column points.
struct Placement {
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  // This placement followed (on the point's side) by `b`: this × b.
  Placement Then(const Placement& b) const;
  std::array<double, 3> Point(double x, double y, double z) const;
  // The linear part only, for directions.
  std::array<double, 3> Direction(double x, double y, double z) const;
  static Placement Translate(double x, double y, double z);
  static Placement Scale(const Vec3f& s);
  // As glRotatef: degrees about an axis that need not be of unit length.
  static Placement Rotate(double degrees, const Vec3f& axis);
  // From and to OpenGL's column order (the last row is taken as 0 0 0 1).
  static Placement FromGl(const float (&gl)[16]);
  void ToGl(float (&gl)[16]) const;
  // False (and `inverse` unchanged) when the placement flattens space.
  bool Invert(Placement& inverse) const;

  void Place(const Vec3f& p, Bounds& bounds) const {
    const auto q = Point(p.x, p.y, p.z);
    bounds.Add(q[0], q[1], q[2]);
  }
};

// The composition TransformNode::Draw issues.
Placement TransformPlacement(const TransformNode& t);
// The inverse of an affine placement (the identity when it is singular).
Placement InversePlacement(const Placement& placement);
// The placement of the coordinates `node` is drawn in (for a grouping node:
// those of its children, its own Transform included) in the model's, along
// the first path from the roots; false when the node is not below them.
bool FindPlacementOf(const std::vector<Node*>& roots, const Node& node, Placement& placement);

}  // namespace zov
