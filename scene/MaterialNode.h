// VRML Material: of its fields only the diffuse colour and the transparency
// reach OpenGL, as the current colour; with lighting on, colour tracking
// turns that colour into the ambient and diffuse material.
#pragma once

#include <array>

#include "scene/Node.h"

namespace zov {

class MaterialNode : public Node {
 public:
  MaterialNode() { type = kMaterialType; }

  void SetAmbientIntensity(float a) { ambientIntensity = a; }
  // Red, green and blue; the alpha from the transparency stays.
  void SetDiffuseColor(float red, float green, float blue);
  // Alpha becomes 1 - t, unclamped.
  void SetTransparency(float t) { diffuseColor[3] = 1.0f - t; }

  // Sets the current colour, alpha included.
  void Draw() override;

  float ambientIntensity = 0.2f;  // kept, but takes no part in drawing
  std::array<float, 4> diffuseColor{0.8f, 0.8f, 0.8f, 1.0f};
};

}  // namespace zov
