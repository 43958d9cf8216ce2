// The X3D XML reader on any bytes: the input is read as a model file named
// .x3d (an XML document is told by its content, so inputs that stop being
// one reach the other readers too), translated, read and drawn as in the
// model target.
#include "ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zov::StartModelFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zov::FuzzModel("model.x3d", "", data, size);
  return 0;
}
