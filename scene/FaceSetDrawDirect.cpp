// Drawing of convex face sets: every face is one GL_POLYGON, compiled once
// into the model's display list.
#include <GL/gl.h>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

// Faces that IsFaceDrawable rejects are skipped. Every other face is one GL_POLYGON, so it is
// drawn correctly only if it is convex.
void IndexedFaceSetNode::DrawDirect() {
  if (!ccw) glFrontFace(GL_CW);
  ApplyAppearance();
  if (IsFaceSetMode(drawMode)) {
    const FaceSetModeParts parts(drawMode);
    ForEachFace(coordIndex, [&](const FaceRange& face) {
      if (!IsFaceDrawable(face.face)) return;
      glBegin(GL_POLYGON);
      if (parts.faceColors) glColor3fv(EntryAt(color, colorIndex[face.face], 3));
      // With per-face normals, a face's normal is read from the normal slot of its first corner
      // position (face.start), not from the face number.
      if (!parts.cornerNormals) glNormal3fv(EntryAt(normal, face.start, 3));
      for (std::int32_t k = face.start; k < face.end; ++k) {
        if (parts.cornerColors) glColor3fv(EntryAt(color, colorIndex[k], 3));
        if (parts.texCoords) glTexCoord2fv(EntryAt(texCoord, texCoordIndex[k], 2));
        if (parts.cornerNormals) glNormal3fv(EntryAt(normal, k, 3));
        glVertex3fv(EntryAt(coord, coordIndex[k], 3));
      }
      glEnd();
    });
    if (parts.texCoords) glDisable(GL_TEXTURE_2D);
  }
  // Resets the front face that a clockwise set switched to GL_CW, so nodes drawn afterwards start
  // with the default.
  glFrontFace(GL_CCW);
}

}  // namespace zov
