#include "zov-render/DrawCounts.h"

#include <GL/gl.h>

#include <vector>

#include "reader/Model.h"

namespace zov {

namespace {

constexpr int kVertexFloats = 2;  // GL_2D feedback: window x and y
constexpr std::size_t kMaxFeedbackFloats = std::size_t{1} << 26;

// Walks the feedback tokens. A line strip starts with a reset token; every
// further segment of it comes as a plain line token.
DrawCounts ParseFeedback(const std::vector<GLfloat>& buffer, int used) {
  DrawCounts counts;
  int i = 0;
  while (i < used) {
    const auto token = static_cast<GLint>(buffer[i++]);
    switch (token) {
      case GL_POLYGON_TOKEN:
        ++counts.polygons;
        if (i < used) i += 1 + static_cast<int>(buffer[i]) * kVertexFloats;
        break;
      case GL_LINE_RESET_TOKEN:
        ++counts.lineStrips;
        i += 2 * kVertexFloats;
        break;
      case GL_LINE_TOKEN:
        i += 2 * kVertexFloats;
        break;
      case GL_PASS_THROUGH_TOKEN:
        i += 1;
        break;
      default:  // points, bitmaps and pixel rectangles carry one vertex
        i += kVertexFloats;
        break;
    }
  }
  return counts;
}

}  // namespace

DrawCounts CountDrawn(Model& model) {
  std::vector<GLfloat> buffer(1 << 16);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  for (;;) {
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    model.Draw();
    const GLint used = glRenderMode(GL_RENDER);
    if (used >= 0) return ParseFeedback(buffer, used);
    if (buffer.size() >= kMaxFeedbackFloats) {
      DrawCounts counts = ParseFeedback(buffer, static_cast<int>(buffer.size()));
      counts.complete = false;
      return counts;
    }
    buffer.resize(buffer.size() * 4);  // overflow: try again with more room
  }
}

}  // namespace zov
