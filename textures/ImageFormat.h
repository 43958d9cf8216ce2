// Tells the format of a texture file from its first ten bytes.
#pragma once

namespace zov {

enum class ImageFormat { kPpm, kJpeg, kUnsupported };

// "P3" or "P6" in bytes 0 and 1 is PPM; otherwise "JFIF" in bytes 6 to 9 (the
// identifier of a JFIF segment right after the start-of-image marker) is
// JPEG. Bytes the file does not have match nothing.
ImageFormat SniffImageFormat(const char* path);

}  // namespace zov
