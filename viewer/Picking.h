// What the pointer points at: the current frame drawn in selection mode
// around one pixel, with the pick names of the groups whose geometry
// pointing sensors sense (and of Anchors), and the ray through a pixel.
#pragma once

#include <array>
#include <vector>

#include "scene/Placement.h"

namespace zov {

class GroupingNode;
class Model;

using Point3 = std::array<double, 3>;

struct PickHit {
  GroupingNode* group = nullptr;  // the innermost sensing group hit, or null
  Point3 point{};                 // where the nearest geometry was hit, in model coordinates
  bool hit = false;               // any geometry under the pointer
};

// Picks at window pixel (x, y), y counted from the top.
PickHit PickAt(Model& model, int x, int y);
// The points where the ray through pixel (x, y) meets the near and the far
// plane, in model coordinates.
void RayThroughPixel(int x, int y, Point3& nearPoint, Point3& farPoint);

}  // namespace zov
