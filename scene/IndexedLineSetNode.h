// VRML IndexedLineSet: polylines through the points of a Coordinate node,
// coloured per vertex or per polyline from a Color node, or in the
// material's emissive colour, unlit. It shares the face set's references, index lists and
// setters; it generates no normals and draws one GL_LINE_STRIP per polyline.
#pragma once

#include "scene/IndexedFaceSetNode.h"

namespace zov {

class IndexedLineSetNode : public IndexedFaceSetNode {
 public:
  IndexedLineSetNode() {
    type = kIndexedLineSetType;
    droppedWhat = "Linienzuege";
  }
  void Draw() override;
  bool DrawnUnlit() const override { return true; }
  // Replaces the face set's preparation: only the colour mode is chosen.
  void Prepare();
  void RefreshData() override;
};

}  // namespace zov
