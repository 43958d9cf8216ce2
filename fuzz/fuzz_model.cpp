// The whole model on any bytes: read as a VRML file, then drawn once into a
// small off-screen OpenGL context, then destroyed. Textures it names are
// looked up next to it, where the image targets' inputs do not lie.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "offscreen/OffscreenContext.h"
#include "reader/Model.h"

namespace {

void EnsureSmallContext() {
  // Never destroyed, as the tests' context: the process exit releases it.
  static zov::OffscreenContext* context = new zov::OffscreenContext;
  static const bool ready = context->Create(64, 64);
  if (!ready) {
    std::fprintf(stderr, "no off-screen OpenGL context (EGL surfaceless) available\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The console messages of loading would drown libFuzzer's report.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  EnsureSmallContext();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zov::StartFuzzInput();
  const std::string path = zov::WriteFuzzInput("model.wrl", data, size);
  {
    zov::Model model(path);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    model.Draw();
    glFinish();
  }
  return 0;
}
