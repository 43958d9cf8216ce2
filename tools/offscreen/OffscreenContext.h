// A real OpenGL context with no display: EGL surfaceless on Mesa (llvmpipe),
// a 400 x 400 pbuffer with 8-bit RGB and a 24-bit depth buffer.
#pragma once

namespace zov {

class OffscreenContext {
 public:
  // Creates the context and makes it current; false when EGL offers none.
  bool Create(int width = 400, int height = 400);
  void Destroy();
  ~OffscreenContext() { Destroy(); }

 private:
  void* display = nullptr;
  void* surface = nullptr;
  void* context = nullptr;
};

// One context per process, made current on first use. Aborts the calling
// test with a clear message when no context can be had.
bool EnsureOffscreenContext();

}  // namespace zov
