// VRML TextureTransform: loads the texture matrix. Each part of the
// transform is issued only when its field was set, so a node with no field
// set is the identity.
#pragma once

#include <array>

#include "scene/Node.h"

namespace zov {

class TextureTransformNode : public Node {
 public:
  TextureTransformNode() { type = kTextureTransformType; }

  void SetCenter(float s, float t);
  // Degrees. Any value is stored; only a non-zero one marks the rotation set,
  // and a later zero does not clear that mark.
  void SetRotation(float degrees);
  // Marks the scale set only when it differs from (1, 1).
  void SetScale(float s, float t);
  void SetTranslation(float s, float t);

  // Loads the texture matrix -C · S · R · C · T (the VRML composition) and
  // leaves the model-view matrix selected.
  void Draw() override;

  std::array<float, 2> center{0.0f, 0.0f};
  float rotation = 0.0f;
  std::array<float, 2> scale{1.0f, 1.0f};
  std::array<float, 2> translation{0.0f, 0.0f};
  bool hasCenter = false;
  bool hasRotation = false;
  bool hasScale = false;
  bool hasTranslation = false;
};

}  // namespace zov
