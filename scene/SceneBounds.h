// The axis-aligned box around everything a model draws, in the coordinates
// of its roots: Transforms, primitive sizes and the points face and line sets
// use, each node counted wherever it is used. One pass over the graph: a node
// used again adds the box it has in its own coordinates, placed, so the cost
// is that of the nodes read, however often they are shared.
#pragma once

#include <vector>

#include "scene/Node.h"
#include "scene/Vec3f.h"

namespace zov {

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
