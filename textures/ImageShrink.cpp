#include "textures/ImageShrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zov {

namespace {

int Factor(int side, int maxSide) { return (side + maxSide - 1) / maxSide; }

}  // namespace

PixelBuffer ShrinkImage(const std::uint8_t* pixels, int& width, int& height, int maxSide) {
  const int factorX = Factor(width, maxSide);
  const int factorY = Factor(height, maxSide);
  const int newWidth = (width + factorX - 1) / factorX;
  const int newHeight = (height + factorY - 1) / factorY;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  PixelBuffer shrunk(
      static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(newWidth) * 3 * newHeight)));
  if (!shrunk) return nullptr;
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(newWidth) * 3);
  for (int y = 0; y < newHeight; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const int firstRow = y * factorY;
    const int endRow = std::min(height, firstRow + factorY);
    for (int row = firstRow; row < endRow; ++row) {
      const std::uint8_t* source = pixels + static_cast<std::size_t>(row) * rowBytes;
      for (int x = 0; x < width; ++x) {
        std::uint64_t* sum = &sums[static_cast<std::size_t>(x / factorX) * 3];
        sum[0] += source[x * std::size_t{3}];
        sum[1] += source[x * std::size_t{3} + 1];
        sum[2] += source[x * std::size_t{3} + 2];
      }
    }
    std::uint8_t* target = shrunk.get() + static_cast<std::size_t>(y) * newWidth * 3;
    for (int x = 0; x < newWidth; ++x) {
      const std::int64_t start = std::int64_t{x} * factorX;
      const std::uint64_t columns = std::min<std::int64_t>(width, start + factorX) - start;
      const std::uint64_t count = columns * static_cast<std::uint64_t>(endRow - firstRow);
      for (int k = 0; k < 3; ++k) {
        target[x * 3 + k] = static_cast<std::uint8_t>(sums[static_cast<std::size_t>(x) * 3 + k] / count);
      }
    }
  }
  width = newWidth;
  height = newHeight;
  return shrunk;
}

}  // namespace zov
