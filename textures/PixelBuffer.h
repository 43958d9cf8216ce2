// The decoded image both readers hand out: width × height pixels of three
// bytes (red, green, blue), rows tightly packed, the bottom row first.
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

// Allocates the zeroed buffer for an image of the given sides. A side of 0 or
// less gives no buffer. When width × 3 × height does not fit a signed 32-bit
// count, or memory for it cannot be had, the message about a too large file is
// logged and only as many rows as fit are allocated (the top of the image);
// `rows` receives their number, 0 when there is no buffer.
PixelBuffer AllocatePixels(int width, int height, int& rows);

}  // namespace zov
