// VRML ProximitySensor: tells when the viewer is inside its box (center,
// size, in the coordinates it stands in) and where: isActive and enterTime
// on entering, position_changed and orientation_changed while inside (when
// they change), isActive FALSE and exitTime on leaving. A box of size 0 in
// any direction never holds the viewer. The world hands it the viewer's
// place at every time stamp.
#pragma once

#include <array>

#include "scene/Placement.h"
#include "scene/runtime/RuntimeNode.h"

namespace zov {

// The viewer in the model's coordinates: the eye and the camera's turn (its
// linear part; the view looks along the camera's -Z).
struct ViewerPose {
  std::array<double, 3> position{0, 0, 10};
  Placement turn;
};

class ProximitySensorNode : public RuntimeNode {
 public:
  ProximitySensorNode() { type = kProximitySensorType; }
  const FieldTable& Fields() const override;
  bool IsTimeDependent() const override { return true; }
  void Tick(EventCascade& cascade) override;

  // The viewer now, and the placement of the sensor's coordinates in the
  // model's (set by the world before each time stamp).
  ViewerPose viewer;
  Placement placement;

  std::array<float, 3> center{0, 0, 0};
  std::array<float, 3> size{0, 0, 0};
  bool enabled = true;
  bool inside = false;

 private:
  std::array<float, 3> lastPosition{};
  std::array<float, 4> lastOrientation{};
};

}  // namespace zov
