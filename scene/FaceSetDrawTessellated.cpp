// Drawing of face sets marked non-convex: every face goes through a GLU
// tessellator, which emits triangles, fans and strips. No combine callback is
// registered, so a self-intersecting face produces nothing.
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
    if (!parts.cornerNormals) gluTessNormal(tess.get(), faceNormal[0], faceNormal[1], faceNormal[2]);
    gluBeginPolygon(tess.get());
    for (std::int32_t k = face.start; k < face.end; ++k) {
      TessVertex& record = records[k];
      Copy(record.position, EntryAt(coord, coordIndex[k], 3), 3);
      Copy(record.normal, parts.cornerNormals ? EntryAt(normal, k, 3) : faceNormal, 3);
      if (parts.cornerColors) Copy(record.color, EntryAt(color, colorIndex[k], 3), 3);
      if (parts.texCoords) Copy(record.texCoord, EntryAt(texCoord, texCoordIndex[k], 2), 2);
      // The normal of the face's last corner is the one in effect when the
      // polygon is closed.
      if (parts.cornerNormals)
        gluTessNormal(tess.get(), record.normal[0], record.normal[1], record.normal[2]);
      location = {record.position[0], record.position[1], record.position[2]};
      gluTessVertex(tess.get(), location.data(), &record);
    }
    gluEndPolygon(tess.get());
  });
  glFrontFace(GL_CCW);
}

}  // namespace zov
