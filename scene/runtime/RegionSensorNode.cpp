#include "scene/runtime/RegionSensorNode.h"

#include "scene/runtime/EventCascade.h"
#include "scene/runtime/ValueConversions.h"

namespace zov {

namespace {

RegionSensorNode& X(Node& n) { return static_cast<RegionSensorNode&>(n); }
const RegionSensorNode& X(const Node& n) { return static_cast<const RegionSensorNode&>(n); }

FieldValue Triple(const std::array<float, 3>& v) {
  return FieldValue::Floats(FieldType::kSFVec3f, {v[0], v[1], v[2]});
}

}  // namespace

void RegionSensorNode::AddRegionFields(FieldTable& table) {
  using A = FieldAccess;
  using T = FieldType;
  table.Add({"center", T::kSFVec3f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { X(n).center = {At(v, 0), At(v, 1), At(v, 2)}; },
             [](const Node& n) { return Triple(X(n).center); }});
  table.Add({"size", T::kSFVec3f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { X(n).size = {At(v, 0), At(v, 1), At(v, 2)}; },
             [](const Node& n) { return Triple(X(n).size); }});
  table.Add({"enabled", T::kSFBool, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { X(n).enabled = v.flag; },
             [](const Node& n) { return FieldValue::Bool(X(n).enabled); }});
}

void RegionSensorNode::Announce(EventCascade& cascade, bool now) {
  if (now == active) return;
  active = now;
  cascade.Emit(*this, Fields().FindEventOut("isActive"), FieldValue::Bool(active));
  cascade.Emit(*this, Fields().FindEventOut(active ? "enterTime" : "exitTime"), FieldValue::Time(cascade.Now()));
}

}  // namespace zov
