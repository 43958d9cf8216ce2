// VRML DirectionalLight, PointLight and SpotLight. They draw nothing where
// they stand: a DirectionalLight lights the other children of its group
// (GroupingNode::DrawChildren opens its scope), PointLight and SpotLight
// light everything within their radius wherever they stand. Which OpenGL
// light each becomes, at which place, is chosen by scene/SceneLights.h.
#pragma once

#include "scene/Node.h"
#include "scene/Vec3f.h"

namespace zov {

class LightNode : public Node {
 public:
  void Draw() override {}

  bool on = true;
  float intensity = 1.0f;
  float ambientIntensity = 0.0f;
  Vec3f color{1.0f, 1.0f, 1.0f};
};

class DirectionalLightNode : public LightNode {
 public:
  DirectionalLightNode() { type = kDirectionalLightType; }

  Vec3f direction{0.0f, 0.0f, -1.0f};
};

// A PointLight; a SpotLight adds a direction and its cone.
class PointLightNode : public LightNode {
 public:
  PointLightNode() { type = kPointLightType; }

  Vec3f location{0.0f, 0.0f, 0.0f};
  float radius = 100.0f;
  Vec3f attenuation{1.0f, 0.0f, 0.0f};  // constant, linear, quadratic
};

class SpotLightNode : public PointLightNode {
 public:
  SpotLightNode() { type = kSpotLightType; }

  Vec3f direction{0.0f, 0.0f, -1.0f};
  float beamWidth = 1.570796f;    // radians: full intensity within
  float cutOffAngle = 0.785398f;  // radians: no light beyond
};

inline bool IsLightType(NodeType type) {
  return type == kDirectionalLightType || type == kPointLightType || type == kSpotLightType;
}

}  // namespace zov
