// The decoded image the readers hand out: width × height pixels of three
// bytes (red, green, blue) or, for images with transparency, four (red,
// green, blue, alpha), rows tightly packed, the bottom row first.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace zov {

struct FreeDeleter {
  void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};

// Allocated with calloc: large blocks arrive as untouched zero pages, so
// samples missing from a short file read as 0 without a pass over the buffer.
using PixelBuffer = std::unique_ptr<std::uint8_t[], FreeDeleter>;

// Sides from 2 to 1024 that are powers of two; others only draw a warning,
// because the mipmap builder rescales them.
bool IsPowerOfTwoSide(int side);

// Logs the width and the height warning for sides that are not powers of two.
void LogSideWarnings(int width, int height);

// Allocates the zeroed buffer for an image of the given sides and bytes a
// pixel. A side of 0 or less gives no buffer. When width × channels × height
// does not fit a signed 32-bit
// count, or memory for it cannot be had, the message about a too large file is
// logged and only as many rows as fit are allocated (the top of the image);
// `rows` receives their number, 0 when there is no buffer.
PixelBuffer AllocatePixels(int width, int height, int& rows, int channels = 3);

// Logs the message about an image that is only partly used: too large, or
// cut short because its file ends early.
void LogImageCut();

// Reverses the order of `rows` rows of `rowBytes` bytes in place.
void FlipRows(std::uint8_t* bytes, std::size_t rowBytes, int rows);

// Collects an image's rows as a decoder delivers them, top row first, in a
// buffer that grows with them: memory follows the rows really decoded, not
// the height a header claims. The finished buffer has the bottom row first.
class GrowingImage {
 public:
  // Takes no rows until Reset.
  GrowingImage() = default;

  // Drops any rows and takes rows of width × channels bytes from now on, at
  // most `height` of them; a width of 0 or less takes no rows.
  void Reset(int width, int height, int channels = 3);

  // Where the next row goes; null when no more rows fit (the height is
  // reached, the 32-bit byte count would be passed, or memory ran out).
  std::uint8_t* NextRow();
  int Rows() const { return rows; }

  // Hands out the rows stored so far, bottom row first; null when none.
  PixelBuffer Finish();

 private:
  bool Grow();

  PixelBuffer bytes;
  std::size_t rowBytes = 0;
  int maxRows = 0;
  int capacity = 0;
  int rows = 0;
};

}  // namespace zov
