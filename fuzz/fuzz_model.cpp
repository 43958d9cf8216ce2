// The whole model on any bytes: read as a VRML file, its world run for a
// few time stamps (routes, sensors, Scripts) and drawn after each into a
// small off-screen OpenGL context, then destroyed. Next to it lie three
// small textures, "tex.ppm", "tex.jpg" and "tex.png", that inputs can name.
#include "ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zov::StartModelFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zov::FuzzModel("model.wrl", "", data, size);
  return 0;
}
