#include "scene/AppearanceNode.h"

#include <GL/gl.h>

#include "scene/LookRules.h"
#include "scene/MaterialNode.h"
#include "scene/TextureLook.h"
#include "scene/TextureTransformNode.h"

namespace zov {

void ApplyUnlitWhite() {
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  ApplyDefaultSurface();
}

const MaterialNode* AppearanceNode::Material() const {
  if (!hasMaterial || material == nullptr || material->type != kMaterialType) return nullptr;
  return static_cast<const MaterialNode*>(material);
}

bool AppearanceNode::LetsLightThrough() const {
  const MaterialNode* own = Material();
  if (own != nullptr && own->Alpha() < 1.0f) return true;
  if (!hasTexture || texture == nullptr) return false;
  const auto* look = dynamic_cast<const TextureLook*>(texture);
  return look != nullptr && look->HasAlpha();
}

void AppearanceNode::ApplyMaterial(bool unlitGeometry) {
  const bool oldLook = CurrentLook().oldLook;
  if (!hasMaterial) {
    if (!oldLook) {
      ApplyUnlitWhite();
      return;
    }
    // Old models light a shape without material in the default grey.
    ownMaterial = std::make_unique<MaterialNode>();
    material = ownMaterial.get();
    hasMaterial = true;
  }
  const MaterialNode* own = Material();
  if (unlitGeometry && !oldLook && own != nullptr) {
    own->DrawUnlitColour();
  } else {
    DrawOrCall(*material);
  }
}

void AppearanceNode::Draw() { DrawFor(false); }

void AppearanceNode::DrawFor(bool unlitGeometry) {
  if (drawing) return;
  drawing = true;
  ApplyMaterial(unlitGeometry);
  if (hasTexture) {
    // Without a transform of its own the texture matrix is reset, so the
    // texture is not skewed by the matrix of an earlier textured appearance.
    if (!hasTextureTransform) {
      ownTextureTransform = std::make_unique<TextureTransformNode>();
      textureTransform = ownTextureTransform.get();
      hasTextureTransform = true;
    }
    DrawOrCall(*textureTransform);
    texture->Draw();
  }
  drawing = false;
}

}  // namespace zov
