#include "scene/MaterialNode.h"

#include <GL/gl.h>

#include <algorithm>

namespace zov {

namespace {

// The file's shininess of 0 to 1 is OpenGL's specular exponent of 0 to 128.
constexpr float kShininessScale = 128.0f;

float Clamped(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void MaterialNode::SetDiffuseColor(float red, float green, float blue) {
  diffuseColor[0] = red;
  diffuseColor[1] = green;
  diffuseColor[2] = blue;
}

Surface MaterialNode::SurfaceOf() const {
  Surface surface;
  surface.emissive = {emissiveColor.x, emissiveColor.y, emissiveColor.z, 1.0f};
  surface.specular = {specularColor.x, specularColor.y, specularColor.z, 1.0f};
  // Without specular colour the exponent changes nothing; left at its
  // default it spares a material change.
  const bool shiny = specularColor.x != 0.0f || specularColor.y != 0.0f || specularColor.z != 0.0f;
  // NaN fails every comparison: clamped, it would stay NaN.
  surface.shininess = shiny && shininess == shininess ? Clamped(shininess) * kShininessScale : 0.0f;
  const float a = ambientIntensity == ambientIntensity ? Clamped(ambientIntensity) : 0.0f;
  surface.ambient = {a * diffuseColor[0], a * diffuseColor[1], a * diffuseColor[2], 1.0f};
  return surface;
}

void MaterialNode::Draw() {
  glColor4fv(diffuseColor.data());
  ApplySurface(SurfaceOf());
}

void MaterialNode::DrawUnlitColour() const {
  glColor4f(emissiveColor.x, emissiveColor.y, emissiveColor.z, diffuseColor[3]);
}

}  // namespace zov
