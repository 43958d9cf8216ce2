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

class AppearanceNode : public Node {
 public:
  AppearanceNode() { type = kAppearanceType; }

  // Sets the material colour (a default grey material is made on the first
  // drawing when none was given). A textured appearance then loads the
  // texture matrix (the identity when no transform was given) and binds the
  // texture. An appearance without texture leaves the texture state alone.
  void Draw() override;

  bool OwnsMaterial() const { return ownMaterial != nullptr; }
  bool OwnsTextureTransform() const { return ownTextureTransform != nullptr; }

  Node* texture = nullptr;
  Node* textureTransform = nullptr;
  Node* material = nullptr;
  bool hasTexture = false;
  bool hasTextureTransform = false;
  bool hasMaterial = false;

 private:
  std::unique_ptr<Node> ownMaterial;
  std::unique_ptr<Node> ownTextureTransform;
  // Set while this appearance draws. A node used in a slot can lead back to
  // a geometry drawn with this very appearance; the inner drawing is then
  // passed over instead of recursing without end.
  bool drawing = false;
};

}  // namespace zov
