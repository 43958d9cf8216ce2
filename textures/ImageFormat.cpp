/*
 * Tells a texture file's format from up to ten leading bytes, which are read once before the file
 * is closed. The tests then run in a fixed order, and each first checks that enough bytes were
 * read.
 */
#include "textures/ImageFormat.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace zov {

namespace {

constexpr std::size_t kSniffLength = 10;
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr unsigned char kExifStart[] = {0xFF, 0xD8, 0xFF, 0xE1};

bool IsExifJpeg(const std::array<char, kSniffLength>& head) {
  return std::memcmp(head.data(), kExifStart, sizeof kExifStart) == 0 &&
         std::memcmp(head.data() + 6, "Exif", 4) == 0;
}

}  // namespace

ImageFormat SniffImageFormat(const char* path) {
  std::array<char, kSniffLength> head{};
  std::FILE* file = std::fopen(path, "rb");
  // A file that cannot be opened counts as unsupported.
  if (file == nullptr) return ImageFormat::kUnsupported;
  const std::size_t count = std::fread(head.data(), 1, head.size(), file);
  std::fclose(file);
  // Two bytes are enough for PPM, while the JPEG tests need all ten because their marks sit at
  // bytes 6 to 9.
  if (count >= 2 && head[0] == 'P' && (head[1] == '3' || head[1] == '6')) return ImageFormat::kPpm;
  if (count >= kSniffLength && std::memcmp(head.data() + 6, "JFIF", 4) == 0) return ImageFormat::kJpeg;
  if (count >= kSniffLength && IsExifJpeg(head)) return ImageFormat::kJpeg;
  if (count >= 8 && std::memcmp(head.data(), kPngSignature, 8) == 0) return ImageFormat::kPng;
  if (count >= 6 && (std::memcmp(head.data(), "GIF87a", 6) == 0 || std::memcmp(head.data(), "GIF89a", 6) == 0))
    return ImageFormat::kGif;
  return ImageFormat::kUnsupported;
}

}  // namespace zov
