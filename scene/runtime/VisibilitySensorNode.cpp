#include "scene/runtime/VisibilitySensorNode.h"

#include "scene/runtime/EventCascade.h"

namespace zov {

const FieldTable& VisibilitySensorNode::Fields() const {
  static const FieldTable table = [] {
    FieldTable t;
    AddRegionFields(t);
    t.Add({"enterTime", FieldType::kSFTime, FieldAccess::kEventOut, nullptr, nullptr});
    t.Add({"exitTime", FieldType::kSFTime, FieldAccess::kEventOut, nullptr, nullptr});
    t.Add({"isActive", FieldType::kSFBool, FieldAccess::kEventOut, nullptr, nullptr});
    return t;
  }();
  return table;
}

void VisibilitySensorNode::Tick(EventCascade& cascade) {
  Announce(cascade, enabled && viewer.hasClip && HasVolume() && BoxInView());
}

// Each corner's clip coordinates are compared with the frustum's six sides
// (-w <= x, y, z <= w); the box is out when every corner is beyond one side.
bool VisibilitySensorNode::BoxInView() const {
  const std::array<double, 16>& m = viewer.clip;
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int corner = 0; corner < 8; ++corner) {
    const double local[3] = {center[0] + ((corner & 1) ? 0.5 : -0.5) * size[0],
                             center[1] + ((corner & 2) ? 0.5 : -0.5) * size[1],
                             center[2] + ((corner & 4) ? 0.5 : -0.5) * size[2]};
    const auto p = placement.Point(local[0], local[1], local[2]);
    double c[4];
    for (int r = 0; r < 4; ++r) c[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    for (int axis = 0; axis < 3; ++axis) {
      if (c[axis] < -c[3]) ++outside[2 * axis];
      if (c[axis] > c[3]) ++outside[2 * axis + 1];
    }
  }
  for (int side : outside)
    if (side == 8) return false;
  return true;
}

}  // namespace zov
