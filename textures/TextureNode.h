// The base of texture nodes: holds the decoded image and its OpenGL texture
// object, and makes that texture current when drawn.
#pragma once

#include <cstdint>

#include "scene/Node.h"
#include "scene/TextureLook.h"
#include "textures/PixelBuffer.h"

namespace zov {

class TextureNode : public Node, public TextureLook {
 public:
  // Resets the OpenGL texture matrix, so needs a current context (or the
  // reset waits in a GlWorkQueue being collected on this thread).
  TextureNode();

  // Builds the mipmapped texture object under textureName from the image,
  // with the wrap modes and the environment mode set. Without an image
  // nothing is built. An image larger than the OpenGL implementation's
  // largest texture is first shrunk in place (box filter), with a log line.
  // While a GlWorkQueue collects on this thread, the work waits there.
  void CreateTextureObject();

  // Enables texturing, binds the texture object and sets the environment
  // mode; a texture that was never built switches texturing off, so its
  // shape is drawn untextured. Texturing is left on for the geometry to
  // switch off when it is done. An image with alpha replaces the colour
  // (and the alpha) instead of being laid over it in decal mode, so its
  // transparent texels let through what lies behind.
  void Draw() override;

  // Takes a decoded image (null for none) of 3 or 4 bytes a pixel, releasing
  // any earlier one.
  void SetImage(PixelBuffer image, int imageWidth, int imageHeight, int imageChannels = 3);

  // Some texel is not fully opaque.
  bool HasAlpha() const override { return textureReady && hasAlpha; }

  std::uint32_t textureName = 0;
  bool repeatS = true;
  bool repeatT = true;
  // Without repeat: the edge texels continue (a panorama face), instead of
  // OpenGL's border.
  bool clampToEdge = false;
  bool modulate = false;
  PixelBuffer pixels;
  int width = 0;
  int height = 0;
  int channels = 3;  // 4 with alpha
  bool hasAlpha = false;
  bool imageLoaded = false;
  bool textureReady = false;

 private:
  void BuildTextureObject();
  void FitMaximumSize();
};

}  // namespace zov
