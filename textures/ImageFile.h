// Opening a texture file for one of the decoders, with the messages both
// formats log about it.
#pragma once

#include <cstdio>
#include <memory>

namespace zov {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using ImageFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` for binary reading. When it cannot be opened, logs that the
// texture of the given format ("JPEG", "PPM") was not found and returns an
// empty handle.
ImageFile OpenImageFile(const char* path, const char* format);

// The file's size in bytes (0 when it cannot be told); the file is left at
// its start.
long FileSize(std::FILE* file);

// Logs that the texture at `path` is being loaded.
void LogLoadingTexture(const char* path);

}  // namespace zov
