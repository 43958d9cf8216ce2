/*
 * Opens a texture file for the decoders, measures its size, and logs the not-found and loading
 * messages that both readers share.
 */
#include "textures/ImageFile.h"

#include "support/MessageLog.h"

namespace zov {

ImageFile OpenImageFile(const char* path, const char* format) {
  ImageFile file(std::fopen(path, "rb"));
  if (!file) {
    FormatMessage("\n%s-Textur '%s' nicht gefunden.", format, path);
    LogMessageBuffer();
  }
  return file;
}

long FileSize(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::rewind(file);
  // ftell gives -1 on failure; that case and an empty file both count as 0.
  return size > 0 ? size : 0;
}

void LogLoadingTexture(const char* path) {
  FormatMessage("\nLade Textur '%s'...", path);
  LogMessageBuffer();
}

}  // namespace zov
