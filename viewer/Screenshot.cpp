#include "viewer/Screenshot.h"

#include <GL/gl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "viewer/Viewer.h"

namespace zov {

RgbImage ReadFramePixels(int width, int height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  image.rgb.resize(rowBytes * static_cast<std::size_t>(height));
  std::vector<std::uint8_t> bottomUp(image.rgb.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * rowBytes), rowBytes,
                image.rgb.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
  }
  return image;
}

std::string NextScreenshotName() {
  for (int number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "zov-%03d.png", number);
    struct stat info {};
    if (lstat(name, &info) != 0) return name;
  }
}

// The lines go straight to the standard output, as the key reports do: a
// model may be logging on the reader's thread meanwhile.
bool SaveScreenshot(int width, int height) {
  DrawScene();
  const RgbImage image = ReadFramePixels(width, height);
  const std::string name = NextScreenshotName();
  std::string error;
  if (!WritePng(name, image, error)) {
    std::printf("Bild nicht gespeichert: %s\n", error.c_str());
    std::fflush(stdout);
    return false;
  }
  std::printf("Bild gespeichert: %s\n", name.c_str());
  std::fflush(stdout);
  return true;
}

}  // namespace zov
