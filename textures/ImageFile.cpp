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

void LogLoadingTexture(const char* path) {
  FormatMessage("\nLade Textur '%s'...", path);
  LogMessageBuffer();
}

}  // namespace zov
