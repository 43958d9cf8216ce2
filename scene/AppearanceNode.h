// VRML Appearance: applies a material, a texture transform and a texture, in
// this order, before a geometry draws its primitives.
//
// The slots hold plain Node pointers: a USE may put a node of any type into
// them, and only Draw is ever called through them. The nodes in the slots
// belong to the Model; only the defaults made here belong to the appearance.
#pragma once

#include <memory>

#include "scene/Node.h"

namespace zov {

class MaterialNode;

class AppearanceNode : public Node {
 public:
  AppearanceNode() { type = kAppearanceType; }

  // DrawFor a geometry that is lit.
  void Draw() override;
  // Sets the colour: the material's (its emissive colour for lines and
  // points, which are not lit), or, without a material, white for a shape
  // drawn unlit (the grey default material of old models instead). A
  // textured appearance then loads the texture matrix (the identity when no
  // transform was given) and binds the texture. An appearance without
  // texture leaves the texture state alone.
  void DrawFor(bool unlitGeometry);

  // The material when the slot holds one (null otherwise).
  const MaterialNode* Material() const;
  // A transparent material or a texture with alpha: the shape is drawn
  // blended, after the opaque ones.
  bool LetsLightThrough() const;

  bool OwnsMaterial() const { return ownMaterial != nullptr; }
  bool OwnsTextureTransform() const { return ownTextureTransform != nullptr; }

  Node* texture = nullptr;
  Node* textureTransform = nullptr;
  Node* material = nullptr;
  bool hasTexture = false;
  bool hasTextureTransform = false;
  bool hasMaterial = false;

 private:
  void ApplyMaterial(bool unlitGeometry);

  std::unique_ptr<Node> ownMaterial;
  std::unique_ptr<Node> ownTextureTransform;
  // Set while this appearance draws. A node used in a slot can lead back to
  // a geometry drawn with this very appearance; the inner drawing is then
  // passed over instead of recursing without end.
  bool drawing = false;
};

// White, with the default surface: a shape without material is unlit.
void ApplyUnlitWhite();

}  // namespace zov
