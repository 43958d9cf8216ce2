#include "scene/PointSetNode.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scene/IndexedFaceSetNode.h"
#include "scene/VertexDataNode.h"

namespace zov {

void PointSetNode::SetCoord(const VertexDataNode& data) {
  coordNode = &data;
  coord = data.Data();
  coordEntries = data.EntryCount(3);
  hasCoord = true;
}

void PointSetNode::SetColor(const VertexDataNode& data) {
  colorNode = &data;
  color = data.Data();
  colorEntries = data.EntryCount(3);
  hasColor = true;
}

void PointSetNode::RefreshData() {
  if (coordNode != nullptr) SetCoord(*coordNode);
  if (colorNode != nullptr) SetColor(*colorNode);
}

// Points past the last colour are left out, as faces with missing data are.
std::int32_t PointSetNode::DrawnPointCount() const {
  if (!hasCoord) return 0;
  return hasColor ? std::min(coordEntries, colorEntries) : coordEntries;
}

void PointSetNode::Draw() {
  ApplyAppearance();
  // Kept in the display list, so lighting comes back as the menu left it.
  glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glPointSize(kPointSize);
  const std::int32_t count = DrawnPointCount();
  glBegin(GL_POINTS);
  for (std::int32_t i = 0; i < count; ++i) {
    // An infinite or undefined point has no place on the screen.
    const float* p = EntryAt(coord, i, 3);
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
    if (hasColor) glColor3fv(EntryAt(color, i, 3));
    glVertex3fv(EntryAt(coord, i, 3));
  }
  glEnd();
  glPopAttrib();
  EndTexturing();
}

}  // namespace zov
