// Readers of the geometry field and of the indexed face and line sets.
#include "reader/BodyLoop.h"
#include "scene/IndexedLineSetNode.h"
#include "scene/ShapeNode.h"

namespace zov {

namespace {

void ReadFlag(Model& model, bool& flag) {
  model.ReadToken();
  if (model.TokenIs("FALSE")) flag = false;
}

// Fields a face set and a line set share: their vertex data and index lists.
// Returns false when the token names none of them.
bool ReadSharedField(Model& model, IndexedFaceSetNode* node, std::string& nameBuffer) {
  if (model.TokenIs("coord")) {
    model.ReadVertexDataField(node, kCoordinateType, nameBuffer);
  } else if (model.TokenIs("color")) {
    model.ReadVertexDataField(node, kColorType, nameBuffer);
  } else if (model.TokenIs("coordIndex")) {
    model.ReadIndexList(node, kCoordinateType);
  } else if (model.TokenIs("colorIndex")) {
    model.ReadIndexList(node, kColorType);
  } else if (model.TokenIs("colorPerVertex")) {
    ReadFlag(model, node->colorPerVertex);
  } else {
    return false;
  }
  return true;
}

void ReadFaceSetField(Model& model, IndexedFaceSetNode* node, std::string& nameBuffer) {
  if (ReadSharedField(model, node, nameBuffer)) return;
  if (model.TokenIs("normal")) {
    model.ReadVertexDataField(node, kNormalType, nameBuffer);
  } else if (model.TokenIs("texCoord")) {
    model.ReadVertexDataField(node, kTextureCoordinateType, nameBuffer);
  } else if (model.TokenIs("texCoordIndex")) {
    model.ReadIndexList(node, kTextureCoordinateType);
  } else if (model.TokenIs("normalIndex")) {
    model.ReadIndexList(node, kNormalType);
  } else if (model.TokenIs("ccw")) {
    ReadFlag(model, node->ccw);
  } else if (model.TokenIs("normalPerVertex")) {
    ReadFlag(model, node->normalPerVertex);
  } else if (model.TokenIs("convex")) {
    // Non-convex faces go through the tessellator only while the model
    // allows it ("#zov:NoTesselation" turns that off).
    bool value = true;
    ReadFlag(model, value);
    if (!value && model.tessellate) node->convex = false;
  } else if (model.TokenIs("creaseAngle")) {
    model.ReadToken();
    ParseNumber(model.Stream().Token(), node->creaseAngle);
  }
}

}  // namespace

// The value of a Shape's "geometry" field. A USE must name a geometry node:
// anything else would be drawn and handed an appearance as if it were one,
// so it is refused and the Shape keeps its geometry.
void Model::ReadGeometryField(ShapeNode* shape, std::string& nameBuffer) {
  const NodeValue value = ReadNodeValue(*this, nameBuffer);
  if (value.isUse) {
    if (value.used != nullptr && IsGeometryType(value.used->type)) {
      shape->geometry = static_cast<GeometryNode*>(value.used);
      shape->hasGeometry = true;
    }
    return;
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

void Model::ReadIndexedFaceSet(ShapeNode* shape, const std::string& name) {
  IndexedFaceSetNode* node = CreateNode<IndexedFaceSetNode>(name);
  shape->geometry = node;
  shape->hasGeometry = true;
  BodyScope scope(*this, node);
  std::string nameBuffer;
  ReadBody(*this, &nameBuffer, [&] { ReadFaceSetField(*this, node, nameBuffer); });
  node->Prepare();
  node->ReportDroppedFaces(path);
  node->ReportRegeneratedNormals(path);
}

void Model::ReadIndexedLineSet(ShapeNode* shape, const std::string& name) {
  IndexedLineSetNode* node = CreateNode<IndexedLineSetNode>(name);
  shape->geometry = node;
  shape->hasGeometry = true;
  BodyScope scope(*this, node);
  std::string nameBuffer;
  ReadBody(*this, &nameBuffer, [&] { ReadSharedField(*this, node, nameBuffer); });
  node->Prepare();
  node->ReportDroppedFaces(path);
}

}  // namespace zov
