#include "ModelFuzzing.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "offscreen/OffscreenContext.h"
#include "reader/Model.h"

namespace zov {

namespace {

void EnsureSmallContext() {
  // Never destroyed, as the tests' context: the process exit releases it.
  static OffscreenContext* context = new OffscreenContext;
  static const bool ready = context->Create(64, 64);
  if (!ready) {
    std::fprintf(stderr, "no off-screen OpenGL context (EGL surfaceless) available\n");
    std::abort();
  }
}

void CopyTexture(const char* fixture, const char* name) {
  std::ifstream in(std::string(ZOV_FIXTURE_DIR "/textures/") + fixture, std::ios::binary);
  std::ofstream out(name, std::ios::binary);
  out << in.rdbuf();
  if (!in || !out) std::abort();
}

}  // namespace

void StartModelFuzzing() {
  // The console messages of loading would drown libFuzzer's report.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  EnsureSmallContext();
  StartFuzzInput();  // moves into the private directory
  CopyTexture("rgb-8.png", "tex.png");
  CopyTexture("colour-256x128.jpg", "tex.jpg");
  std::ofstream("tex.ppm", std::ios::binary) << "P3\n2 2\n255\n255 0 0 0 255 0 0 0 255 255 255 255\n";
}

void FuzzModel(const char* name, std::string_view prefix, const std::uint8_t* data, std::size_t size) {
  StartFuzzInput();
  std::string input(prefix);
  input.append(reinterpret_cast<const char*>(data), size);
  const std::string path =
      WriteFuzzInput(name, reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  Model model(path);
  for (double time : {0.0, 0.5, 1.25}) {
    model.AdvanceTo(time);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    model.Draw();
  }
  glFinish();
}

}  // namespace zov
