// VRML ProximitySensor: tells when the viewer is inside its box and where:
// isActive and enterTime on entering, position_changed and
// orientation_changed while inside (when they change), isActive FALSE and
// exitTime on leaving.
#pragma once

#include <array>

#include "scene/runtime/RegionSensorNode.h"

namespace zov {

class ProximitySensorNode : public RegionSensorNode {
 public:
  ProximitySensorNode() { type = kProximitySensorType; }
  const FieldTable& Fields() const override;
  void Tick(EventCascade& cascade) override;

 private:
  std::array<float, 3> lastPosition{};
  std::array<float, 4> lastOrientation{};
};

}  // namespace zov
