// Drawing of convex face sets: every face is one GL_POLYGON, compiled once
// into the model's display list.
#include <GL/gl.h>

#include <cstddef>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

void IndexedFaceSetNode::DrawDirect() {
  if (!ccw) glFrontFace(GL_CW);
  ApplyAppearance();
  if (IsFaceSetMode(drawMode)) {
    const bool cornerNormals = PerCornerNormals(drawMode);
    const bool cornerColors = PerCornerColors(drawMode);
    const bool faceColors = PerFaceColors(drawMode);
    const bool texCoords = HasTexCoords(drawMode);
    auto at = [](const float* data, std::int32_t index, int width) {
      return data + width * static_cast<std::ptrdiff_t>(index);
    };
    ForEachFace(coordIndex, [&](const FaceRange& face) {
      if (!IsFaceDrawable(face.face)) return;
      glBegin(GL_POLYGON);
      if (faceColors) glColor3fv(at(color, colorIndex[face.face], 3));
      if (!cornerNormals) glNormal3fv(at(normal, face.start, 3));
      for (std::int32_t k = face.start; k < face.end; ++k) {
        if (cornerColors) glColor3fv(at(color, colorIndex[k], 3));
        if (texCoords) glTexCoord2fv(at(texCoord, texCoordIndex[k], 2));
        if (cornerNormals) glNormal3fv(at(normal, k, 3));
        glVertex3fv(at(coord, coordIndex[k], 3));
      }
      glEnd();
    });
    if (texCoords) glDisable(GL_TEXTURE_2D);
  }
  glFrontFace(GL_CCW);
}

}  // namespace zov
