/*
 * Creates an OpenGL context with no display through EGL's Mesa surfaceless platform: display,
 * pbuffer config, surface, then a context made current. Destroy undoes whatever Create reached,
 * and EnsureOffscreenContext keeps one never-freed instance per process.
 */
#include "offscreen/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace zov {

namespace {

// eglGetPlatformDisplayEXT is an extension entry point, so it is looked up at run time; without it
// no surfaceless display exists.
EGLDisplay SurfacelessDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

bool OffscreenContext::Create(int width, int height) {
  EGLDisplay dpy = SurfacelessDisplay();
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) return false;
  // Stored before the later steps, so Destroy still terminates the display when one of them fails.
  display = dpy;
  // Desktop OpenGL, matching EGL_OPENGL_BIT in the config, must be bound before eglCreateContext.
  if (!eglBindAPI(EGL_OPENGL_API)) return false;
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                     EGL_BLUE_SIZE,    8,               EGL_DEPTH_SIZE,      24,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(dpy, configAttributes, &config, 1, &count) || count < 1) return false;
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  surface = eglCreatePbufferSurface(dpy, config, surfaceAttributes);
  if (surface == EGL_NO_SURFACE) return false;
  context = eglCreateContext(dpy, config, EGL_NO_CONTEXT, nullptr);
  if (context == EGL_NO_CONTEXT) return false;
  return eglMakeCurrent(dpy, surface, surface, context) == EGL_TRUE;
}

void OffscreenContext::Destroy() {
  if (display == nullptr) return;
  // The context is released from this thread before it and the surface are destroyed.
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context != nullptr) eglDestroyContext(display, context);
  if (surface != nullptr) eglDestroySurface(display, surface);
  eglTerminate(display);
  display = surface = context = nullptr;
}

bool EnsureOffscreenContext() {
  // Never destroyed: tearing the context down while the process exits makes
  // Mesa compile shaders after its compiler has shut down, which hangs or
  // crashes. The process exit releases it.
  static OffscreenContext* shared = new OffscreenContext;
  // Create runs once; a failure is kept and reported again on every later call.
  static const bool ready = shared->Create();
  if (!ready) std::fprintf(stderr, "no off-screen OpenGL context (EGL surfaceless) available\n");
  return ready;
}

}  // namespace zov
