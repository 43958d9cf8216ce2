// Tells the format of a texture file from its first ten bytes.
#pragma once

namespace zov {

enum class ImageFormat { kPpm, kJpeg, kPng, kGif, kUnsupported };

// "P3" or "P6" in bytes 0 and 1 is PPM; otherwise "JFIF" in bytes 6 to 9 (the
// identifier of a JFIF segment right after the start-of-image marker) is
// JPEG, and so is "Exif" there after the markers of start-of-image and an
// APP1 segment (what cameras and most web images write); the eight bytes of
// the PNG signature are PNG, "GIF87a" or "GIF89a" is GIF. Bytes the file
// does not have match nothing.
ImageFormat SniffImageFormat(const char* path);

}  // namespace zov
