#include "textures/PixelBuffer.h"

#include <cstdint>
#include <limits>

#include "support/MessageLog.h"

namespace zov {

namespace {

constexpr std::int64_t kMaxByteCount = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool IsPowerOfTwoSide(int side) {
  for (int power = 2; power <= 1024; power *= 2) {
    if (side == power) return true;
  }
  return false;
}

void LogSideWarnings(int width, int height) {
  if (!IsPowerOfTwoSide(width)) {
    FormatMessage("\tHinweis: Breite=%d ist keine Zweier-Potenz", width);
    LogMessageBuffer();
  }
  if (!IsPowerOfTwoSide(height)) {
    FormatMessage("\tHinweis: Hoehe=%d ist keine Zweier-Potenz", height);
    LogMessageBuffer();
  }
}

PixelBuffer AllocatePixels(int width, int height, int& rows) {
  rows = 0;
  if (width <= 0 || height <= 0) return nullptr;
  const std::int64_t rowBytes = std::int64_t{width} * 3;
  std::int64_t wanted = height;
  bool cut = false;
  if (wanted > kMaxByteCount / rowBytes) {
    wanted = kMaxByteCount / rowBytes;
    cut = true;
  }
  PixelBuffer pixels;
  // Memory that cannot be had is met like a file that is too large: fewer
  // rows, halved until a block is found.
  while (wanted > 0) {
    pixels.reset(static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(wanted * rowBytes), 1)));
    if (pixels) break;
    wanted /= 2;
    cut = true;
  }
  if (cut) LogMessage("\nTextur-Datei zu gross, wird deshalb nur teilweise genutzt !");
  if (!pixels) return nullptr;
  rows = static_cast<int>(wanted);
  return pixels;
}

}  // namespace zov
