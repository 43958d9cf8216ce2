// Readers of the geometry field and of the indexed face and line sets.
#include "reader/BodyLoop.h"
#include "scene/ShapeNode.h"

namespace zov {

// The value of a Shape's "geometry" field. A USE must name a geometry node:
// anything else would be drawn and handed an appearance as if it were one,
// so it is refused and the Shape keeps its geometry.
void Model::ReadGeometryField(ShapeNode* shape, std::string& nameBuffer) {
  ReadToken();
  if (TokenIs("USE")) {
    Node* node = ResolveUse();
    if (node != nullptr && IsGeometryType(node->type)) {
      shape->geometry = static_cast<GeometryNode*>(node);
      shape->hasGeometry = true;
    }
    return;
  }
  if (TokenIs("DEF")) {
    ReadToken();
    nameBuffer = std::string(stream.Token());
    ReadToken();
  }
  if (TokenIs("Box")) {
    ReadBox(shape, nameBuffer);
  } else if (TokenIs("Cone")) {
    ReadCone(shape, nameBuffer);
  } else if (TokenIs("Cylinder")) {
    ReadCylinder(shape, nameBuffer);
  } else if (TokenIs("Sphere")) {
    ReadSphere(shape, nameBuffer);
  } else if (TokenIs("IndexedFaceSet")) {
    ReadIndexedFaceSet(shape, nameBuffer);
  } else if (TokenIs("IndexedLineSet")) {
    ReadIndexedLineSet(shape, nameBuffer);
  }
}

// Not read yet: the bodies are passed over by the Shape's body loop.
void Model::ReadIndexedFaceSet(ShapeNode*, const std::string&) {}
void Model::ReadIndexedLineSet(ShapeNode*, const std::string&) {}
void Model::ReadVertexDataField(IndexedFaceSetNode*, NodeType, std::string&) {}
void Model::ReadVertexData(IndexedFaceSetNode*, NodeType, const std::string&) {}
void Model::ReadIndexList(IndexedFaceSetNode*, NodeType) {}

}  // namespace zov
