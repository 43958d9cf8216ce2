// The sensors of a box around the viewer's place or view: ProximitySensor
// and VisibilitySensor. Each has a box (center, size, in the coordinates it
// stands in) and `enabled`; the world hands them where the viewer is and
// the placement of their coordinates before each time stamp. A box of size
// 0 (or less) in any direction senses nothing.
#pragma once

#include <array>

#include "scene/Placement.h"
#include "scene/runtime/RuntimeNode.h"

namespace zov {

// The viewer in the model's coordinates: the eye and the camera's turn (its
// linear part; the view looks along the camera's -Z), and what the view
// shows: `clip` takes model coordinates to OpenGL's clip coordinates (the
// projection times the view, column order).
struct ViewerPose {
  std::array<double, 3> position{0, 0, 10};
  Placement turn;
  std::array<double, 16> clip{};
  bool hasClip = false;
};

class RegionSensorNode : public RuntimeNode {
 public:
  bool IsTimeDependent() const override { return true; }

  ViewerPose viewer;
  Placement placement;

  std::array<float, 3> center{0, 0, 0};
  std::array<float, 3> size{0, 0, 0};
  bool enabled = true;

 protected:
  // The entries of center, size and enabled.
  static void AddRegionFields(FieldTable& table);
  bool HasVolume() const { return size[0] > 0.0f && size[1] > 0.0f && size[2] > 0.0f; }
  // isActive and enterTime or exitTime, when `now` differs from `active`.
  void Announce(EventCascade& cascade, bool now);

  bool active = false;
};

}  // namespace zov
