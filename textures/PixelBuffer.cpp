/*
 * Helpers shared by the image readers: side warnings, zeroed allocation capped at a signed 32-bit
 * byte count and halved when memory is short, and row flipping. GrowingImage is used as Reset,
 * then NextRow for each decoded row, then Finish, which flips the rows bottom-first and trims the
 * block.
 */
#include "textures/PixelBuffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "support/MessageLog.h"

namespace zov {

namespace {

constexpr std::int64_t kMaxByteCount = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool IsPowerOfTwoSide(int side) {
  // Only 2, 4, … 1024 pass, so 1 and 2048 also draw the warning.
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

PixelBuffer AllocatePixels(int width, int height, int& rows, int channels) {
  rows = 0;
  if (width <= 0 || height <= 0 || channels <= 0) return nullptr;
  const std::int64_t rowBytes = std::int64_t{width} * channels;
  std::int64_t wanted = height;
  bool cut = false;
  // Dividing the cap by the row's bytes keeps the product from overflowing: width 100000 with 4
  // channels is 400000 bytes a row, so at most 5368 rows.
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
  if (cut) LogImageCut();
  if (!pixels) return nullptr;
  rows = static_cast<int>(wanted);
  return pixels;
}

void LogImageCut() { LogMessage("\nTextur-Datei zu gross, wird deshalb nur teilweise genutzt !"); }

void FlipRows(std::uint8_t* bytes, std::size_t rowBytes, int rows) {
  for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(bytes + top * rowBytes, bytes + (top + 1) * rowBytes, bytes + bottom * rowBytes);
  }
}

void GrowingImage::Reset(int width, int height, int channels) {
  bytes.reset();
  rowBytes = 0;
  maxRows = 0;
  capacity = 0;
  rows = 0;
  if (width <= 0 || height <= 0 || channels <= 0) return;
  rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  const std::int64_t fitting = kMaxByteCount / static_cast<std::int64_t>(rowBytes);
  maxRows = static_cast<int>(std::min<std::int64_t>(height, fitting));
}

bool GrowingImage::Grow() {
  if (capacity >= maxRows) return false;
  // Doubling keeps the copies few; realloc moves large blocks by remapping.
  const int wanted = std::min(maxRows, std::max(16, capacity * 2));
  void* grown = std::realloc(bytes.get(), static_cast<std::size_t>(wanted) * rowBytes);
  if (grown == nullptr) return false;
  (void)bytes.release();
  bytes.reset(static_cast<std::uint8_t*>(grown));
  capacity = wanted;
  return true;
}

std::uint8_t* GrowingImage::NextRow() {
  // NextRow grows the block only when it is full, and a failed Grow leaves the stored rows intact.
  if (rows == capacity && !Grow()) return nullptr;
  std::uint8_t* row = bytes.get() + static_cast<std::size_t>(rows) * rowBytes;
  ++rows;
  return row;
}

PixelBuffer GrowingImage::Finish() {
  if (rows == 0) return nullptr;
  FlipRows(bytes.get(), rowBytes, rows);
  // Room reserved for rows that never came is given back.
  void* exact = std::realloc(bytes.get(), static_cast<std::size_t>(rows) * rowBytes);
  if (exact != nullptr) {
    (void)bytes.release();
    bytes.reset(static_cast<std::uint8_t*>(exact));
  }
  return std::move(bytes);
}

}  // namespace zov
