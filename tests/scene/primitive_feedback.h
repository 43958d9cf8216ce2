// Feedback-mode capture for the primitive tests: what a draw call sends to
// OpenGL, as polygons of object-space vertices with their colour, texture
// coordinate and normal.
//
// Positions: an orthographic projection over [-10, 10] on every axis and a
// viewport of the same span make the window coordinates equal the object
// coordinates (depth is mapped back from [0, 1]).
// Normals: read through lighting (see common/Feedback.h), one pass with the
// lights along +x, +y, +z and a second along -x, -y, -z for the negative
// parts.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "common/Feedback.h"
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

inline std::vector<CapturedPolygon> Run(const std::function<void()>& draw) {
  glViewport(static_cast<GLint>(-kSpan), static_cast<GLint>(-kSpan), static_cast<GLsizei>(2 * kSpan),
             static_cast<GLsizei>(2 * kSpan));
  glDepthRange(0.0, 1.0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kSpan, kSpan, -kSpan, kSpan, -kSpan, kSpan);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  std::vector<CapturedPolygon> polygons;
  for (const FeedbackPrimitive& primitive : RecordFeedback(draw)) {
    if (primitive.token != GL_POLYGON_TOKEN) continue;
    CapturedPolygon polygon;
    for (const FeedbackVertex& f : primitive.vertices) {
      CapturedVertex v;
      v.position = {f.position[0], f.position[1], kSpan * (1.0f - 2.0f * f.position[2])};
      v.colour = f.color;
      v.tex = {f.texCoord[0], f.texCoord[1]};
      polygon.push_back(v);
    }
    polygons.push_back(polygon);
  }
  return polygons;
}

}  // namespace feedback_detail

// Captures the polygons `draw` sends. Unlit, the colours are those drawn;
// positions, texture coordinates and colours come from that pass, normals
// from two lit passes. `draw` must send the same polygons each time.
inline std::vector<CapturedPolygon> CapturePolygons(const std::function<void()>& draw) {
  using namespace feedback_detail;
  glDisable(GL_LIGHTING);
  std::vector<CapturedPolygon> result = Run(draw);
  LightByNormals(1.0f);  // the modelview is the identity after a run
  const std::vector<CapturedPolygon> positive = Run(draw);
  LightByNormals(-1.0f);
  const std::vector<CapturedPolygon> negative = Run(draw);
  LightsOff();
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
