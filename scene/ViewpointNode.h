// VRML Viewpoint: a camera the file offers. It draws nothing; the viewer
// finds the file's Viewpoints with their placement (ViewpointList.h) and
// steps through them.
#pragma once

#include <string>

#include "scene/Node.h"
#include "scene/Vec3f.h"

namespace zov {

class ViewpointNode : public Node {
 public:
  ViewpointNode() { type = kViewpointType; }
  void Draw() override {}

  Vec3f position{0.0f, 0.0f, 10.0f};
  Vec3f orientationAxis{0.0f, 0.0f, 1.0f};
  float orientationAngle = 0.0f;  // radians, as the file gives it
  float fieldOfView = 0.785398f;  // radians
  std::string description;
};

}  // namespace zov
