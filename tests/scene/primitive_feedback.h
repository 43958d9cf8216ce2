// Feedback-mode capture for the primitive tests: what a draw call sends to
// OpenGL, as polygons of object-space vertices with their colour, texture
// coordinate and normal.
//
// Positions: an orthographic projection over [-10, 10] on every axis and a
// viewport of the same span make the window coordinates equal the object
// coordinates (depth is mapped back from [0, 1]).
// Normals: feedback reports no normals, so they are read through lighting.
// Three white directional lights along +x, +y, +z light a white, purely
// diffuse material, which turns a unit normal into the colour
// (max(0, nx), max(0, ny), max(0, nz)); a second pass with the lights along
// -x, -y, -z gives the negative parts.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "scene/Vec3f.h"

namespace zov {

inline void PrintTo(const Vec3f& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

struct CapturedVertex {
  Vec3f position;
  Vec3f normal;
  std::array<float, 4> colour{};
  std::array<float, 2> tex{};
};
using CapturedPolygon = std::vector<CapturedVertex>;

namespace feedback_detail {

constexpr float kSpan = 10.0f;
constexpr int kFloatsPerVertex = 3 + 4 + 4;  // GL_3D_COLOR_TEXTURE in RGBA mode

inline std::vector<CapturedPolygon> Parse(const std::vector<GLfloat>& buffer, int count) {
  std::vector<CapturedPolygon> polygons;
  int i = 0;
  auto vertex = [&] {
    const GLfloat* f = &buffer[i];
    CapturedVertex v;
    v.position = {f[0], f[1], kSpan * (1.0f - 2.0f * f[2])};
    v.colour = {f[3], f[4], f[5], f[6]};
    v.tex = {f[7], f[8]};
    i += kFloatsPerVertex;
    return v;
  };
  while (i < count) {
    const int token = static_cast<int>(buffer[i++]);
    int n = 0;
    if (token == GL_POLYGON_TOKEN) {
      n = static_cast<int>(buffer[i++]);
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      ++i;
      continue;
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      n = 2;
    } else {
      n = 1;
    }
    CapturedPolygon polygon;
    for (int k = 0; k < n; ++k) polygon.push_back(vertex());
    if (token == GL_POLYGON_TOKEN) polygons.push_back(polygon);
  }
  return polygons;
}

inline std::vector<CapturedPolygon> Run(const std::function<void()>& draw) {
  glViewport(static_cast<GLint>(-kSpan), static_cast<GLint>(-kSpan), static_cast<GLsizei>(2 * kSpan),
             static_cast<GLsizei>(2 * kSpan));
  glDepthRange(0.0, 1.0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kSpan, kSpan, -kSpan, kSpan, -kSpan, kSpan);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  std::vector<GLfloat> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const int count = glRenderMode(GL_RENDER);
  return count < 0 ? std::vector<CapturedPolygon>{} : Parse(buffer, count);
}

inline void SetLights(float sign) {
  const GLfloat zero[4] = {0, 0, 0, 1};
  const GLfloat white[4] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, zero);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, zero);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  for (int axis = 0; axis < 3; ++axis) {
    const GLenum light = GL_LIGHT0 + axis;
    GLfloat diffuse[4] = {0, 0, 0, 1};
    diffuse[axis] = 1;
    GLfloat direction[4] = {0, 0, 0, 0};
    direction[axis] = sign;
    glLightfv(light, GL_AMBIENT, zero);
    glLightfv(light, GL_SPECULAR, zero);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_POSITION, direction);  // modelview is the identity here
    glEnable(light);
  }
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
}

}  // namespace feedback_detail

// Captures the polygons `draw` sends. Unlit, the colours are those drawn;
// positions, texture coordinates and colours come from that pass, normals
// from two lit passes. `draw` must send the same polygons each time.
inline std::vector<CapturedPolygon> CapturePolygons(const std::function<void()>& draw) {
  using namespace feedback_detail;
  glDisable(GL_LIGHTING);
  std::vector<CapturedPolygon> result = Run(draw);
  SetLights(1.0f);
  const std::vector<CapturedPolygon> positive = Run(draw);
  SetLights(-1.0f);
  const std::vector<CapturedPolygon> negative = Run(draw);
  glDisable(GL_LIGHTING);
  if (positive.size() != result.size() || negative.size() != result.size()) return {};
  for (std::size_t p = 0; p < result.size(); ++p) {
    for (std::size_t v = 0; v < result[p].size(); ++v) {
      const auto& plus = positive[p][v].colour;
      const auto& minus = negative[p][v].colour;
      result[p][v].normal = {plus[0] - minus[0], plus[1] - minus[1], plus[2] - minus[2]};
    }
  }
  return result;
}

inline bool Near(const Vec3f& a, const Vec3f& b, float tolerance = 1e-4f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.z - b.z) <= tolerance;
}

// The direction the polygon faces by its winding (counter-clockwise front).
inline Vec3f WindingNormal(const CapturedPolygon& polygon) {
  return FaceNormal(polygon[0].position, polygon[1].position, polygon[2].position);
}

}  // namespace zov
