// The axis-aligned box around everything a model draws, in the coordinates
// of its roots: Transforms, primitive sizes and the points face and line sets
// use, each node counted wherever it is used.
#pragma once

#include <vector>

#include "scene/Node.h"
#include "scene/Vec3f.h"

namespace zov {

// Work units (node visits plus points placed) one computation may spend; a
// scene that uses its nodes again so often that it needs more is measured
// only in part, and a log line says so.
constexpr long kBoundsWorkBudget = 50000000;

struct Bounds {
  Vec3f min;
  Vec3f max;
  bool empty = true;

  // Points with a coordinate that is not finite are passed over.
  void Add(double x, double y, double z);
  Vec3f Centre() const;
};

Bounds ComputeSceneBounds(const std::vector<Node*>& roots);

}  // namespace zov
