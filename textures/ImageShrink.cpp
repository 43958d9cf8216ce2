/*
 * Shrinks an oversized image by whole factors with a box filter, one output row at a time. A row
 * of 64-bit sums gathers every source pixel in the output row's band of rows. Each sum is then
 * divided by the number of pixels its block really holds.
 */
#include "textures/ImageShrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zov {

namespace {

// Ceiling division: a side of 3000 with maxSide 1024 gives factor 3, so the side becomes 1000.
int Factor(int side, int maxSide) { return (side + maxSide - 1) / maxSide; }

}  // namespace

PixelBuffer ShrinkImage(const std::uint8_t* pixels, int& width, int& height, int maxSide, int channels) {
  const std::size_t n = static_cast<std::size_t>(channels);
  const int factorX = Factor(width, maxSide);
  const int factorY = Factor(height, maxSide);
  const int newWidth = (width + factorX - 1) / factorX;
  const int newHeight = (height + factorY - 1) / factorY;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * n;
  PixelBuffer shrunk(
      static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(newWidth) * n * newHeight)));
  if (!shrunk) return nullptr;
  // Sums are kept per output pixel and channel, and the vector is cleared for each output row.
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(newWidth) * n);
  for (int y = 0; y < newHeight; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const int firstRow = y * factorY;
    const int endRow = std::min(height, firstRow + factorY);
    for (int row = firstRow; row < endRow; ++row) {
      const std::uint8_t* source = pixels + static_cast<std::size_t>(row) * rowBytes;
      for (int x = 0; x < width; ++x) {
        std::uint64_t* sum = &sums[static_cast<std::size_t>(x / factorX) * n];
        for (std::size_t k = 0; k < n; ++k) sum[k] += source[x * n + k];
      }
    }
    std::uint8_t* target = shrunk.get() + static_cast<std::size_t>(y) * newWidth * n;
    for (int x = 0; x < newWidth; ++x) {
      const std::int64_t start = std::int64_t{x} * factorX;
      // Edge blocks are narrower: width 10 with factor 3 gives blocks of 3, 3, 3 and 1 columns, so
      // the last block divides by 1 × its rows.
      const std::uint64_t columns = std::min<std::int64_t>(width, start + factorX) - start;
      const std::uint64_t count = columns * static_cast<std::uint64_t>(endRow - firstRow);
      for (std::size_t k = 0; k < n; ++k) {
        target[x * n + k] = static_cast<std::uint8_t>(sums[static_cast<std::size_t>(x) * n + k] / count);
      }
    }
  }
  width = newWidth;
  height = newHeight;
  return shrunk;
}

}  // namespace zov
