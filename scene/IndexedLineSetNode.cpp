/*
 * Readies and draws an IndexedLineSet: Prepare chooses whether colours go per corner or per
 * polyline, RefreshData reloads the coordinate and colour nodes before preparing again, and Draw
 * walks coordIndex polyline by polyline, one line strip each.
 */
#include "scene/IndexedLineSetNode.h"

#include <GL/gl.h>

namespace zov {

void IndexedLineSetNode::Prepare() {
  if (!hasCoord || !hasCoordIndex) return;
  drawMode = 0;
  if (hasColor) {
    partCode = colorPerVertex ? kColorsPerCorner : kColorsPerFace;
    // Without a Color node, drawMode stays 0 and the lines keep whatever colour is current.
    drawMode += partCode;
    FillDefaultColorIndex();
  }
  MarkDrawableFaces(false);
}

void IndexedLineSetNode::RefreshData() {
  if (coordNode != nullptr) SetCoord(*coordNode);
  if (colorNode != nullptr) SetColor(*colorNode);
  Prepare();
}

void IndexedLineSetNode::Draw() {
  ApplyAppearance();
  // Any other mode skips the polylines, yet the winding and texturing are still reset afterwards.
  const bool known = drawMode == 0 || drawMode == kColorsPerCorner || drawMode == kColorsPerFace;
  if (hasCoord && hasCoordIndex && known) {
    ForEachFace(coordIndex, [&](const FaceRange& line) {
      if (!IsFaceDrawable(line.face)) return;
      glBegin(GL_LINE_STRIP);
      if (drawMode == kColorsPerFace) glColor3fv(EntryAt(color, colorIndex[line.face], 3));
      for (std::int32_t k = line.start; k < line.end; ++k) {
        if (drawMode == kColorsPerCorner) glColor3fv(EntryAt(color, colorIndex[k], 3));
        glVertex3fv(EntryAt(coord, coordIndex[k], 3));
      }
      glEnd();
    });
  }
  glFrontFace(GL_CCW);
  EndTexturing();
}

}  // namespace zov
