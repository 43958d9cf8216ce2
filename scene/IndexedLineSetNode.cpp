#include "scene/IndexedLineSetNode.h"

#include <GL/gl.h>

#include <cstddef>

namespace zov {

void IndexedLineSetNode::Prepare() {
  if (!hasCoord || !hasCoordIndex) return;
  drawMode = 0;
  if (hasColor) {
    partCode = colorPerVertex ? 10 : 20;
    drawMode += partCode;
    FillDefaultColorIndex();
  }
  MarkDrawableFaces(false, false);
}

void IndexedLineSetNode::Draw() {
  ApplyAppearance();
  const bool known = drawMode == 0 || drawMode == 10 || drawMode == 20;
  if (hasCoord && hasCoordIndex && known) {
    auto at = [](const float* data, std::int32_t index) { return data + 3 * static_cast<std::ptrdiff_t>(index); };
    ForEachFace(coordIndex, [&](const FaceRange& line) {
      if (!IsFaceDrawable(line.face)) return;
      glBegin(GL_LINE_STRIP);
      if (drawMode == 20) glColor3fv(at(color, colorIndex[line.face]));
      for (std::int32_t k = line.start; k < line.end; ++k) {
        if (drawMode == 10) glColor3fv(at(color, colorIndex[k]));
        glVertex3fv(at(coord, coordIndex[k]));
      }
      glEnd();
    });
  }
  glFrontFace(GL_CCW);
  glDisable(GL_TEXTURE_2D);
}

}  // namespace zov
