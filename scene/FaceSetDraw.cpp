// Drawing of face sets: the quads and triangles Prepare built are sent with
// one glDrawElements per run of one kind (one in all for most sets) from
// client arrays, which a display list being compiled copies once.
#include <GL/gl.h>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

namespace {

void Enable(GLenum array, bool on) {
  if (on) glEnableClientState(array);
}

}  // namespace

void IndexedFaceSetNode::DrawTriangles() {
  if (!ccw) glFrontFace(GL_CW);
  ApplyAppearance();
  if (IsFaceSetMode(drawMode)) {
    if (mesh.VertexCount() > 0) {
      const float* base = mesh.vertices.data();
      const GLsizei stride = static_cast<GLsizei>(mesh.stride * sizeof(float));
      glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
      Enable(GL_VERTEX_ARRAY, true);
      Enable(GL_NORMAL_ARRAY, true);
      // Sets of triangles and quads only have no inner edges to hide.
      const bool flags = mesh.hasInnerEdges;
      Enable(GL_EDGE_FLAG_ARRAY, flags);
      Enable(GL_COLOR_ARRAY, mesh.colorOffset >= 0);
      Enable(GL_TEXTURE_COORD_ARRAY, mesh.texCoordOffset >= 0);
      glVertexPointer(3, GL_FLOAT, stride, base + mesh.positionOffset);
      glNormalPointer(GL_FLOAT, stride, base + mesh.normalOffset);
      if (flags) glEdgeFlagPointer(0, mesh.edgeFlags.data());
      if (mesh.colorOffset >= 0) glColorPointer(3, GL_FLOAT, stride, base + mesh.colorOffset);
      if (mesh.texCoordOffset >= 0) glTexCoordPointer(2, GL_FLOAT, stride, base + mesh.texCoordOffset);
      for (const FaceSetMesh::Run& run : mesh.runs) {
        glDrawElements(run.mode, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       mesh.indices.data() + run.first);
      }
      glPopClientAttrib();
      if (flags) glEdgeFlag(GL_TRUE);  // the array left the last vertex's flag current
    }
    if (HasTexCoords(drawMode)) glDisable(GL_TEXTURE_2D);
  }
  glFrontFace(GL_CCW);
}

}  // namespace zov
