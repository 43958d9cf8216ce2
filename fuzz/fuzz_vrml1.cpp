// The VRML 1.0 reader on any bytes: each input follows a VRML 1.0 header, so
// every mutation reaches the reader's parser and its traversal; the model
// is then drawn as in the model target.
#include "ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zov::StartModelFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zov::FuzzModel("model.wrl", "#VRML V1.0 ascii\n", data, size);
  return 0;
}
