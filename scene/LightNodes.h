// VRML DirectionalLight, PointLight and SpotLight. They draw nothing where
// they stand: a DirectionalLight lights the other children of its group
// (GroupingNode::DrawChildren opens its scope), PointLight and SpotLight
// light everything within their radius wherever they stand. Lights made
// from a VRML 1.0 file light only the nodes after them in their Separator:
// the reader makes them light the other children of their group, whatever
// their kind. Which OpenGL light each becomes, at which place, is chosen by
// scene/SceneLights.h.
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
  // Lights the other children of its group (and nothing beyond), as a
  // DirectionalLight does; a PointLight's radius then plays no part.
  bool lightsItsGroup = false;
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
  // VRML 1.0's fall-off from the axis, 0 (none) to 1 (sharpest); negative
  // for VRML97's beamWidth.
  float dropOffRate = -1.0f;
};

inline bool IsLightType(NodeType type) {
  return type == kDirectionalLightType || type == kPointLightType || type == kSpotLightType;
}

// Whether a node is a light that lights the other children of its group.
inline bool LightsItsGroup(const Node& node) {
  return node.type == kDirectionalLightType ||
         (IsLightType(node.type) && static_cast<const LightNode&>(node).lightsItsGroup);
}

}  // namespace zov
