// VRML VisibilitySensor: isActive TRUE and enterTime when its box comes into
// the view, isActive FALSE and exitTime when it leaves. The box counts as in
// view unless all its corners lie beyond one side of the view's frustum, so
// a box just past a corner of the picture may count as seen; objects in
// front of it do not hide it.
#pragma once

#include "scene/runtime/RegionSensorNode.h"

namespace zov {

class VisibilitySensorNode : public RegionSensorNode {
 public:
  VisibilitySensorNode() { type = kVisibilitySensorType; }
  const FieldTable& Fields() const override;
  void Tick(EventCascade& cascade) override;

 private:
  bool BoxInView() const;
};

}  // namespace zov
