#include "scene/runtime/ProximitySensorNode.h"

#include <cmath>

#include "scene/runtime/EventCascade.h"
#include "scene/runtime/ValueConversions.h"

namespace zov {

namespace {

using A = FieldAccess;
using T = FieldType;

ProximitySensorNode& X(Node& n) { return static_cast<ProximitySensorNode&>(n); }
const ProximitySensorNode& X(const Node& n) { return static_cast<const ProximitySensorNode&>(n); }

FieldValue Triple(const std::array<float, 3>& v) { return FieldValue::Floats(T::kSFVec3f, {v[0], v[1], v[2]}); }

FieldTable MakeTable() {
  FieldTable table;
  table.Add({"center", T::kSFVec3f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { X(n).center = {At(v, 0), At(v, 1), At(v, 2)}; },
             [](const Node& n) { return Triple(X(n).center); }});
  table.Add({"size", T::kSFVec3f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { X(n).size = {At(v, 0), At(v, 1), At(v, 2)}; },
             [](const Node& n) { return Triple(X(n).size); }});
  table.Add({"enabled", T::kSFBool, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { X(n).enabled = v.flag; },
             [](const Node& n) { return FieldValue::Bool(X(n).enabled); }});
  table.Add({"enterTime", T::kSFTime, A::kEventOut, nullptr, nullptr});
  table.Add({"exitTime", T::kSFTime, A::kEventOut, nullptr, nullptr});
  table.Add({"isActive", T::kSFBool, A::kEventOut, nullptr, nullptr});
  table.Add({"position_changed", T::kSFVec3f, A::kEventOut, nullptr, nullptr});
  table.Add({"orientation_changed", T::kSFRotation, A::kEventOut, nullptr, nullptr});
  return table;
}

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
  static const FieldTable table = MakeTable();
  return table;
}

void ProximitySensorNode::Tick(EventCascade& cascade) {
  const Placement toLocal = InversePlacement(placement);
  const auto p = toLocal.Point(viewer.position[0], viewer.position[1], viewer.position[2]);
  bool now = enabled;
  for (int i = 0; i < 3 && now; ++i) now = size[i] > 0.0f && std::fabs(p[i] - center[i]) <= size[i] / 2.0;
  const bool entering = now && !inside;
  if (now != inside) {
    inside = now;
    Emit(cascade, *this, "isActive", FieldValue::Bool(inside));
    Emit(cascade, *this, inside ? "enterTime" : "exitTime", FieldValue::Time(cascade.Now()));
  }
  if (!inside) return;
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
