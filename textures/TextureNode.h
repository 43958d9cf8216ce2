// The base of texture nodes: holds the decoded image and its OpenGL texture
// object, and makes that texture current when drawn.
#pragma once

#include <cstdint>

#include "scene/Node.h"
#include "textures/PixelBuffer.h"

namespace zov {

class TextureNode : public Node {
 public:
  // Resets the OpenGL texture matrix, so needs a current context.
  TextureNode();

  // Builds the mipmapped texture object under textureName from the image,
  // with the wrap modes and the environment mode set. Without an image
  // nothing is built. An image larger than the OpenGL implementation's
  // largest texture is first shrunk in place (box filter), with a log line.
  void CreateTextureObject();

  // Enables texturing, binds the texture object and sets the environment
  // mode; a texture that was never built switches texturing off, so its
  // shape is drawn untextured. Texturing is left on for the geometry to
  // switch off when it is done.
  void Draw() override;

  // Takes a decoded image (null for none), releasing any earlier one.
  void SetImage(PixelBuffer image, int imageWidth, int imageHeight);

  std::uint32_t textureName = 0;
  bool repeatS = true;
  bool repeatT = true;
  bool modulate = false;
  PixelBuffer pixels;
  int width = 0;
  int height = 0;
  bool imageLoaded = false;
  bool textureReady = false;

 private:
  void FitMaximumSize();
};

}  // namespace zov
