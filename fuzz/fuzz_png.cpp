// The PNG reader on any bytes: no crash, no read or write outside its
// buffers, memory bounded by the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "textures/PngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zov::StartFuzzInput();
  const std::string path = zov::WriteFuzzInput("image.png", data, size);
  int width = 0;
  int height = 0;
  zov::PixelBuffer pixels = zov::ReadPNG(path.c_str(), width, height);
  if (pixels) {
    // Every byte the reader hands out must be readable.
    volatile std::uint8_t sum = 0;
    const std::size_t count = static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; i += 4096) sum = sum + pixels[i];
    if (count > 0) sum = sum + pixels[count - 1];
  }
  return 0;
}
