// What drawing needs to know of a texture beyond its Draw (the texture
// classes live in textures/, above the scene graph).
#pragma once

namespace zov {

class TextureLook {
 public:
  virtual ~TextureLook() = default;
  // Some texel lets light through: the shape is drawn with the transparent
  // ones.
  virtual bool HasAlpha() const = 0;
};

}  // namespace zov
