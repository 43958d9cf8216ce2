// Triangles of faces marked non-convex, from the GLU tessellator. With an
// edge-flag callback registered it hands back separate triangles only, each
// corner marked when the edge from it lies on the face's outline.
//
// The tessellator winds its triangles counter-clockwise about the normal it is
// given. It is given the normal of the face's own corner order, so the
// triangles keep that order's winding: the winding the face has as one
// GL_POLYGON, which the front-face setting for `ccw` expects, whichever way
// the face's lighting normals point.
#include <array>

#include "scene/FaceSetMesh.h"
#include "scene/IndexedFaceSetNode.h"

namespace zov {

struct TessCallbacks {
  static void GLAPIENTRY EdgeFlag(GLboolean flag, void* self) {
    static_cast<FaceTessellator*>(self)->outline = flag != GL_FALSE;
  }
  static void GLAPIENTRY Vertex(void* corner, void* self) {
    auto* t = static_cast<FaceTessellator*>(self);
    t->output->push_back({*static_cast<const std::int32_t*>(corner), t->outline});
  }
};

namespace {

void GLAPIENTRY IgnoreBegin(GLenum) {}
void GLAPIENTRY IgnoreEnd() {}

// Newell's normal of the face's corners: the corners wind counter-clockwise
// about it. Zero for a degenerate face, which lets the tessellator work the
// plane out itself (it then keeps the corner order's winding as well).
std::array<GLdouble, 3> WindingNormal(const float* coord, const std::vector<std::int32_t>& coordIndex,
                                      std::int32_t start, std::int32_t end) {
  std::array<GLdouble, 3> n{};
  for (std::int32_t k = start; k < end; ++k) {
    const std::int32_t next = k + 1 < end ? k + 1 : start;
    const float* a = EntryAt(coord, coordIndex[k], 3);
    const float* b = EntryAt(coord, coordIndex[next], 3);
    n[0] += (static_cast<GLdouble>(a[1]) - b[1]) * (static_cast<GLdouble>(a[2]) + b[2]);
    n[1] += (static_cast<GLdouble>(a[2]) - b[2]) * (static_cast<GLdouble>(a[0]) + b[0]);
    n[2] += (static_cast<GLdouble>(a[0]) - b[0]) * (static_cast<GLdouble>(a[1]) + b[1]);
  }
  return n;
}

}  // namespace

FaceTessellator::FaceTessellator() : tess(gluNewTess()) {
  if (!tess) return;
  gluTessCallback(tess.get(), GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&IgnoreBegin));
  gluTessCallback(tess.get(), GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&IgnoreEnd));
  gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA,
                  reinterpret_cast<_GLUfuncptr>(&TessCallbacks::EdgeFlag));
  gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TessCallbacks::Vertex));
}

void FaceTessellator::Append(const IndexedFaceSetNode& set, std::int32_t start, std::int32_t end,
                             std::vector<TriangleCorner>& out) {
  if (!tess || end - start < 3) return;
  const std::size_t before = out.size();
  positions.resize(static_cast<std::size_t>(end - start));
  for (std::int32_t k = start; k < end; ++k) positions[k - start] = k;
  output = &out;
  outline = true;
  const std::array<GLdouble, 3> winding = WindingNormal(set.coord, set.coordIndex, start, end);
  gluTessNormal(tess.get(), winding[0], winding[1], winding[2]);
  gluTessBeginPolygon(tess.get(), this);
  gluTessBeginContour(tess.get());
  std::array<GLdouble, 3> location{};
  for (std::int32_t k = start; k < end; ++k) {
    const float* p = EntryAt(set.coord, set.coordIndex[k], 3);
    location = {p[0], p[1], p[2]};
    gluTessVertex(tess.get(), location.data(), &positions[k - start]);
  }
  gluTessEndContour(tess.get());
  gluTessEndPolygon(tess.get());
  output = nullptr;
  // Whole triangles only, should the tessellator stop inside one.
  out.resize(before + (out.size() - before) / 3 * 3);
}

}  // namespace zov
