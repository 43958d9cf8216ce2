// The GIF reader on any bytes: no crash, no read or write outside its
// buffers, memory bounded by the file.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "textures/GifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zov::DecodeFuzzImage(
      "image.gif", [](const char* path, int& w, int& h, int& channels) { return zov::ReadGIF(path, w, h, &channels); },
      data, size);
  return 0;
}
