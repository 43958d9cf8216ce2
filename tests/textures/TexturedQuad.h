// Test-only geometry for appearance and texture tests: a quad over the whole
// viewport (with identity matrices) whose corners carry the texture
// coordinates (0,0), (1,0), (1,1), (0,1). It applies its appearance first and
// switches texturing off at the end, as the face sets do.
#pragma once

#include <GL/gl.h>

#include <array>

#include "scene/GeometryNode.h"

namespace zov {

class TexturedQuad : public GeometryNode {
 public:
  TexturedQuad() { type = kIndexedFaceSetType; }
  void Draw() override {
    ApplyAppearance();
    glBegin(GL_QUADS);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
      glTexCoord2f(c[0], c[1]);
      glVertex3f(c[0] * 2 - 1, c[1] * 2 - 1, 0);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
  }
};

// The colour of the pixel at window position (x, y) of the current frame.
inline std::array<int, 3> PixelAt(int x, int y) {
  std::array<GLubyte, 4> rgba{};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return {rgba[0], rgba[1], rgba[2]};
}

}  // namespace zov
