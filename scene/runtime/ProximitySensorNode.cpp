#include "scene/runtime/ProximitySensorNode.h"

#include <cmath>

#include "scene/runtime/EventCascade.h"
#include "scene/runtime/ValueConversions.h"

namespace zov {

namespace {

using T = FieldType;

FieldValue Triple(const std::array<float, 3>& v) { return FieldValue::Floats(T::kSFVec3f, {v[0], v[1], v[2]}); }

void Emit(EventCascade& cascade, ProximitySensorNode& node, const char* name, FieldValue value) {
  cascade.Emit(node, node.Fields().FindEventOut(name), std::move(value));
}

// The viewer's turn seen in the sensor's coordinates, as axis and angle:
// the camera's axes taken into local ones (made orthonormal again, as a
// scaling parent would stretch them).
std::array<float, 4> LocalOrientation(const Placement& toLocal, const Placement& camera) {
  const Placement local = toLocal.Then(camera);
  std::array<double, 3> x = local.Direction(1, 0, 0), y = local.Direction(0, 1, 0);
  const auto unit = [](std::array<double, 3>& v) {
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0) for (double& c : v) c /= l;
  };
  unit(x);
  const double along = x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
  for (int i = 0; i < 3; ++i) y[i] -= along * x[i];
  unit(y);
  const std::array<double, 3> z{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  // Rotation matrix with columns x, y, z to axis and angle.
  const double trace = x[0] + y[1] + z[2];
  const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, (trace - 1.0) / 2.0)));
  std::array<double, 3> a{y[2] - z[1], z[0] - x[2], x[1] - y[0]};
  double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  if (length < 1e-9) {
    if (angle < 1e-6) return {0, 0, 1, 0};
    // Half a turn: the axis is the column of the largest diagonal entry.
    const double d[3] = {x[0], y[1], z[2]};
    const int k = d[0] >= d[1] && d[0] >= d[2] ? 0 : (d[1] >= d[2] ? 1 : 2);
    a = {std::sqrt(std::fmax(0.0, (x[0] + 1) / 2)), std::sqrt(std::fmax(0.0, (y[1] + 1) / 2)),
         std::sqrt(std::fmax(0.0, (z[2] + 1) / 2))};
    if (k == 0) { a[1] = std::copysign(a[1], x[1]); a[2] = std::copysign(a[2], x[2]); }
    if (k == 1) { a[0] = std::copysign(a[0], y[0]); a[2] = std::copysign(a[2], y[2]); }
    if (k == 2) { a[0] = std::copysign(a[0], z[0]); a[1] = std::copysign(a[1], z[1]); }
    length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  }
  return {static_cast<float>(a[0] / length), static_cast<float>(a[1] / length), static_cast<float>(a[2] / length),
          static_cast<float>(angle)};
}

}  // namespace

const FieldTable& ProximitySensorNode::Fields() const {
  static const FieldTable table = [] {
    FieldTable t;
    AddRegionFields(t);
    t.Add({"enterTime", T::kSFTime, FieldAccess::kEventOut, nullptr, nullptr});
    t.Add({"exitTime", T::kSFTime, FieldAccess::kEventOut, nullptr, nullptr});
    t.Add({"isActive", T::kSFBool, FieldAccess::kEventOut, nullptr, nullptr});
    t.Add({"position_changed", T::kSFVec3f, FieldAccess::kEventOut, nullptr, nullptr});
    t.Add({"orientation_changed", T::kSFRotation, FieldAccess::kEventOut, nullptr, nullptr});
    return t;
  }();
  return table;
}

void ProximitySensorNode::Tick(EventCascade& cascade) {
  const Placement toLocal = InversePlacement(placement);
  const auto p = toLocal.Point(viewer.position[0], viewer.position[1], viewer.position[2]);
  bool now = enabled && HasVolume();
  for (int i = 0; i < 3 && now; ++i) now = std::fabs(p[i] - center[i]) <= size[i] / 2.0;
  const bool entering = now && !active;
  Announce(cascade, now);
  if (!active) return;
  const std::array<float, 3> position{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  const std::array<float, 4> orientation = LocalOrientation(toLocal, viewer.turn);
  if (entering || position != lastPosition || orientation != lastOrientation) {
    lastPosition = position;
    lastOrientation = orientation;
    Emit(cascade, *this, "position_changed", Triple(position));
    Emit(cascade, *this, "orientation_changed",
         FieldValue::Floats(T::kSFRotation, {orientation[0], orientation[1], orientation[2], orientation[3]}));
  }
}

}  // namespace zov
