// The PPM reader on any bytes: no crash, no read or write outside its
// buffers, memory bounded by the file.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "textures/PpmReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zov::DecodeFuzzImage(
      "image.ppm",
      [](const char* path, int& w, int& h, int& channels) {
        channels = 3;
        return zov::ReadPPM(path, w, h);
      },
      data, size);
  return 0;
}
