// VRML Material: the diffuse colour and the transparency become the current
// colour (with lighting on, colour tracking turns it into the diffuse, and
// without the file's own lights also the ambient, material); emission,
// specular colour, shininess and, under the file's lights, the ambient
// intensity are set as material properties (scene/SurfaceState.h).
#pragma once

#include <array>

#include "scene/Node.h"
#include "scene/SurfaceState.h"
#include "scene/Vec3f.h"

namespace zov {

class MaterialNode : public Node {
 public:
  MaterialNode() { type = kMaterialType; }

  void SetAmbientIntensity(float a) { ambientIntensity = a; }
  // Red, green and blue; the alpha from the transparency stays.
  void SetDiffuseColor(float red, float green, float blue);
  // Alpha becomes 1 - t, unclamped.
  void SetTransparency(float t) { diffuseColor[3] = 1.0f - t; }

  // Sets the current colour, alpha included, and the surface properties.
  void Draw() override;
  // Lines and points are not lit: they take the emissive colour.
  void DrawUnlitColour() const;

  // What the surface properties are for this material.
  Surface SurfaceOf() const;
  // Below 1: blending and drawing after the opaque shapes are needed.
  float Alpha() const { return diffuseColor[3]; }

  float ambientIntensity = 0.2f;
  std::array<float, 4> diffuseColor{0.8f, 0.8f, 0.8f, 1.0f};
  Vec3f emissiveColor{0.0f, 0.0f, 0.0f};
  Vec3f specularColor{0.0f, 0.0f, 0.0f};
  float shininess = 0.2f;  // 0 to 1, as the file gives it
};

}  // namespace zov
