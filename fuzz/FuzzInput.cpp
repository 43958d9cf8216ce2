#include "FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/MessageLog.h"
#include "support/SearchPath.h"
#include "textures/TextureBudget.h"

namespace zov {

void StartFuzzInput() {
  static const bool moved = [] {
    char pattern[] = "/tmp/zov-fuzz-XXXXXX";
    return mkdtemp(pattern) != nullptr && chdir(pattern) == 0;
  }();
  if (!moved) std::abort();
  ResetMessageLog();
  ResetSearchPath();
  ModelTextureBudget().Reset();  // each input decodes as the first image of a model
}

std::string WriteFuzzInput(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return name;
}

void DecodeFuzzImage(const char* name, ImageDecoder decode, const std::uint8_t* data, std::size_t size) {
  StartFuzzInput();
  const std::string path = WriteFuzzInput(name, data, size);
  int width = 0;
  int height = 0;
  int channels = 3;
  PixelBuffer pixels = decode(path.c_str(), width, height, channels);
  if (!pixels) return;
  volatile std::uint8_t sum = 0;
  const std::size_t count =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(channels) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < count; i += 4096) sum = sum + pixels[i];
  if (count > 0) sum = sum + pixels[count - 1];
}

}  // namespace zov
