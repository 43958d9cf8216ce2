// VRML PixelTexture: a texture whose image is written in the file (an
// SFImage: width, height, components, then one number per pixel, rows from
// the bottom). 1 component is grey, 2 grey and alpha, 3 RGB, 4 RGBA; each
// pixel's number holds its components from the most significant byte down
// (0xRRGGBB, 0xRRGGBBAA, 0xGGAA).
#pragma once

#include <cstdint>
#include <vector>

#include "textures/TextureNode.h"

namespace zov {

class PixelTextureNode : public TextureNode {
 public:
  explicit PixelTextureNode(std::uint32_t objectName);

  // Takes the image from the numbers the file gave. Data shorter than the
  // sides claim keeps the whole rows it has (with a log line); sides or
  // components out of range give no image. Memory follows the numbers
  // given, never the sides claimed. The model's texture budget counts it.
  void SetImageData(int imageWidth, int imageHeight, int components, const std::vector<std::uint32_t>& values);
};

}  // namespace zov
