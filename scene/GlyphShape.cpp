/*
 * Turns a glyph's contours into a flat list of triangles with the GLU tessellator. FillGlyph
 * registers the callbacks and feeds each contour's points, and the callbacks append x, y pairs to
 * the shape through a Filling record passed as the polygon data. Every point handed to the
 * tessellator, combined ones included, lives in that record's deque until tessellation ends.
 */
#include "scene/GlyphShape.h"

#include <GL/glu.h>

#include <array>
#include <deque>
#include <memory>

namespace zov {

namespace {

struct TessDeleter {
  void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

// What the tessellator's callbacks work on. With an edge-flag callback set
// it hands back separate triangles only.
struct Filling {
  std::deque<std::array<GLdouble, 3>> points;  // stable addresses, combined points included
  std::vector<float>* out = nullptr;
  bool failed = false;
};

// Primitive boundaries carry nothing useful here, since only separate triangles arrive.
void GLAPIENTRY Begin(GLenum) {}
void GLAPIENTRY End() {}
void GLAPIENTRY EdgeFlag(GLboolean) {}

void GLAPIENTRY Vertex(void* point, void* data) {
  auto* filling = static_cast<Filling*>(data);
  const auto* p = static_cast<const GLdouble*>(point);
  // z is dropped; every point lies in the z = 0 plane.
  filling->out->push_back(static_cast<float>(p[0]));
  filling->out->push_back(static_cast<float>(p[1]));
}

// Where contours cross, the tessellator makes a new point.
void GLAPIENTRY Combine(GLdouble coords[3], void*[4], GLfloat[4], void** result, void* data) {
  auto* filling = static_cast<Filling*>(data);
  // The new point's neighbours and weights are not needed: only its position is stored.
  filling->points.push_back({coords[0], coords[1], coords[2]});
  *result = filling->points.back().data();
}

void GLAPIENTRY Error(GLenum, void* data) { static_cast<Filling*>(data)->failed = true; }

}  // namespace

void FillGlyph(const std::vector<std::vector<double>>& contours, bool evenOdd, GlyphShape& shape) {
  shape.triangles.clear();
  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (!tess) return;
  GLUtesselator* t = tess.get();
  gluTessCallback(t, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&Begin));
  gluTessCallback(t, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&End));
  gluTessCallback(t, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&EdgeFlag));
  gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&Vertex));
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&Combine));
  gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&Error));
  gluTessProperty(t, GLU_TESS_WINDING_RULE, evenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
  // A fixed +z normal makes the triangles come out counter-clockwise as seen from +z.
  gluTessNormal(t, 0.0, 0.0, 1.0);
  Filling filling;
  filling.out = &shape.triangles;
  gluTessBeginPolygon(t, &filling);
  for (const std::vector<double>& contour : contours) {
    // Fewer than six values, three points, cannot enclose an area.
    if (contour.size() < 6) continue;
    gluTessBeginContour(t);
    // A trailing odd value is ignored.
    for (std::size_t i = 0; i + 1 < contour.size(); i += 2) {
      filling.points.push_back({contour[i], contour[i + 1], 0.0});
      gluTessVertex(t, filling.points.back().data(), filling.points.back().data());
    }
    gluTessEndContour(t);
  }
  gluTessEndPolygon(t);
  // Whole triangles only, and none at all from a failed outline.
  if (filling.failed) shape.triangles.clear();
  // A count not divisible by six is cut down, for example 20 floats to 18, three triangles.
  shape.triangles.resize(shape.triangles.size() / 6 * 6);
}

}  // namespace zov
