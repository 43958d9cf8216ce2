/*
 * Builds a PixelTexture's buffer from the numbers the file gave. The sides and component count are
 * checked first, and short data is cut to its whole rows. The budget is then charged, and each
 * number is unpacked into RGB or RGBA bytes.
 */
#include "textures/PixelTextureNode.h"

#include <algorithm>

#include "support/MessageLog.h"
#include "textures/TextureBudget.h"

namespace zov {

PixelTextureNode::PixelTextureNode(std::uint32_t objectName) {
  textureName = objectName;
  type = kPixelTextureType;
}

namespace {

// One pixel's bytes from its number: grey and grey-alpha become RGB and
// RGBA.
void Unpack(std::uint32_t value, int components, std::uint8_t* out) {
  // Extracts the byte at a bit offset: for 0x11223344, byte(24) is 0x11 and byte(0) is 0x44.
  const auto byte = [value](int shift) { return static_cast<std::uint8_t>((value >> shift) & 0xFF); };
  switch (components) {
    case 1:
      out[0] = out[1] = out[2] = byte(0);
      break;
    case 2:
      out[0] = out[1] = out[2] = byte(8);
      out[3] = byte(0);
      break;
    case 3:
      out[0] = byte(16);
      out[1] = byte(8);
      out[2] = byte(0);
      break;
    default:
      out[0] = byte(24);
      out[1] = byte(16);
      out[2] = byte(8);
      out[3] = byte(0);
      break;
  }
}

}  // namespace

void PixelTextureNode::SetImageData(int imageWidth, int imageHeight, int components,
                                    const std::vector<std::uint32_t>& values) {
  // The old image is dropped first, so any early return leaves the node without an image.
  SetImage(nullptr, 0, 0);
  if (imageWidth <= 0 || imageHeight <= 0 || components < 1 || components > 4) {
    // Two zero sides are an empty image and stay silent, while other bad values are logged.
    if (imageWidth != 0 || imageHeight != 0) {
      FormatMessage("PixelTexture: Bild %d x %d mit %d Komponenten wird nicht genutzt.", imageWidth, imageHeight,
                    components);
      LogLine();
    }
    return;
  }
  const std::int64_t claimed = std::int64_t{imageWidth} * imageHeight;
  int rows = imageHeight;
  if (static_cast<std::int64_t>(values.size()) < claimed) {
    // Only whole rows are kept: width 4, height 3 and 10 numbers keep 2 rows.
    rows = static_cast<int>(static_cast<std::int64_t>(values.size()) / imageWidth);
    FormatMessage("PixelTexture: %lld von %lld Bildpunkten angegeben, %d Zeilen genutzt.",
                  static_cast<long long>(values.size()), static_cast<long long>(claimed), rows);
    LogLine();
    if (rows == 0) return;
  }
  // Grey-alpha and RGBA need an alpha byte, while grey and RGB need only three bytes.
  const int bytes = components == 2 || components == 4 ? 4 : 3;
  int allocated = 0;
  PixelBuffer image = AllocatePixels(imageWidth, rows, allocated, bytes);
  if (!image) return;
  // allocated may be less than rows when AllocatePixels cut them, and only those pixels are
  // unpacked.
  const std::size_t count = static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(allocated);
  if (!ModelTextureBudget().Take(count * static_cast<std::size_t>(bytes))) return;
  for (std::size_t i = 0; i < count; ++i) Unpack(values[i], components, image.get() + i * bytes);
  SetImage(std::move(image), imageWidth, allocated, bytes);
}

}  // namespace zov
