// Drawing of face sets marked non-convex: every face goes through a GLU
// tessellator, which emits triangles, fans and strips. No combine callback is
// registered, so a self-intersecting face produces nothing.
//
// The tessellator winds its triangles counter-clockwise about the normal it is
// given. It is given the normal of the face's own corner order, so the
// triangles keep that order's winding: the winding the face has as one
// GL_POLYGON in the direct path, which the front-face setting for `ccw`
// expects, whichever way the face's lighting normals point.
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <memory>
#include <vector>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

namespace {

// What the tessellator hands back for one corner.
struct TessVertex {
  float position[3];
  float normal[3];
  float color[3];
  float texCoord[2];
};

void GLAPIENTRY TessBegin(GLenum kind) { glBegin(kind); }
void GLAPIENTRY TessEnd() { glEnd(); }

void GLAPIENTRY TessVertexN(void* data) {
  const auto* v = static_cast<const TessVertex*>(data);
  glNormal3fv(v->normal);
  glVertex3fv(v->position);
}

void GLAPIENTRY TessVertexNC(void* data) {
  const auto* v = static_cast<const TessVertex*>(data);
  glNormal3fv(v->normal);
  glColor3fv(v->color);
  glVertex3fv(v->position);
}

void GLAPIENTRY TessVertexNT(void* data) {
  const auto* v = static_cast<const TessVertex*>(data);
  glNormal3fv(v->normal);
  glTexCoord2fv(v->texCoord);
  glVertex3fv(v->position);
}

void GLAPIENTRY TessVertexNCT(void* data) {
  const auto* v = static_cast<const TessVertex*>(data);
  glNormal3fv(v->normal);
  glColor3fv(v->color);
  glTexCoord2fv(v->texCoord);
  glVertex3fv(v->position);
}

_GLUfuncptr VertexCallback(std::int32_t mode) {
  if (PerCornerColors(mode)) {
    return HasTexCoords(mode) ? reinterpret_cast<_GLUfuncptr>(&TessVertexNCT)
                              : reinterpret_cast<_GLUfuncptr>(&TessVertexNC);
  }
  return HasTexCoords(mode) ? reinterpret_cast<_GLUfuncptr>(&TessVertexNT)
                            : reinterpret_cast<_GLUfuncptr>(&TessVertexN);
}

void Copy(float* out, const float* in, int width) {
  for (int i = 0; i < width; ++i) out[i] = in[i];
}

// Newell's normal of the face's corners: the corners wind counter-clockwise
// about it. Zero for a degenerate face, which lets the tessellator work the
// plane out itself (it then keeps the corner order's winding as well).
std::array<GLdouble, 3> WindingNormal(const float* coord, const std::vector<std::int32_t>& coordIndex,
                                      const FaceRange& face) {
  std::array<GLdouble, 3> n{};
  for (std::int32_t k = face.start; k < face.end; ++k) {
    const std::int32_t next = k + 1 < face.end ? k + 1 : face.start;
    const float* a = EntryAt(coord, coordIndex[k], 3);
    const float* b = EntryAt(coord, coordIndex[next], 3);
    n[0] += (static_cast<GLdouble>(a[1]) - b[1]) * (static_cast<GLdouble>(a[2]) + b[2]);
    n[1] += (static_cast<GLdouble>(a[2]) - b[2]) * (static_cast<GLdouble>(a[0]) + b[0]);
    n[2] += (static_cast<GLdouble>(a[0]) - b[0]) * (static_cast<GLdouble>(a[1]) + b[1]);
  }
  return n;
}

struct TessDeleter {
  void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

}  // namespace

void IndexedFaceSetNode::DrawTessellated() {
  if (!ccw) glFrontFace(GL_CW);
  ApplyAppearance();
  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (tess == nullptr || !IsFaceSetMode(drawMode)) {
    glFrontFace(GL_CCW);
    return;
  }
  gluTessCallback(tess.get(), GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&TessBegin));
  gluTessCallback(tess.get(), GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&TessEnd));
  gluTessCallback(tess.get(), GLU_TESS_VERTEX, VertexCallback(drawMode));

  const FaceSetModeParts parts(drawMode);
  // One record per corner position of the whole set: each stays valid until
  // its polygon is closed, as the tessellator keeps the pointers until then.
  std::vector<TessVertex> records(coordIndex.size());
  std::array<GLdouble, 3> location{};
  ForEachFace(coordIndex, [&](const FaceRange& face) {
    if (!IsFaceDrawable(face.face)) return;
    if (parts.faceColors) glColor3fv(EntryAt(color, colorIndex[face.face], 3));
    const float* faceNormal = parts.cornerNormals ? nullptr : EntryAt(normal, face.start, 3);
    const std::array<GLdouble, 3> winding = WindingNormal(coord, coordIndex, face);
    gluTessNormal(tess.get(), winding[0], winding[1], winding[2]);
    gluBeginPolygon(tess.get());
    for (std::int32_t k = face.start; k < face.end; ++k) {
      TessVertex& record = records[k];
      Copy(record.position, EntryAt(coord, coordIndex[k], 3), 3);
      Copy(record.normal, parts.cornerNormals ? EntryAt(normal, k, 3) : faceNormal, 3);
      if (parts.cornerColors) Copy(record.color, EntryAt(color, colorIndex[k], 3), 3);
      if (parts.texCoords) Copy(record.texCoord, EntryAt(texCoord, texCoordIndex[k], 2), 2);
      location = {record.position[0], record.position[1], record.position[2]};
      gluTessVertex(tess.get(), location.data(), &record);
    }
    gluEndPolygon(tess.get());
  });
  glFrontFace(GL_CCW);
}

}  // namespace zov
