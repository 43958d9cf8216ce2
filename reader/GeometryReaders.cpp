// Readers of the geometry field and of the indexed face and line sets.
#include "reader/BodyLoop.h"
#include "reader/DrawingBudget.h"
#include "reader/NodeReaders.h"
#include "reader/VertexDataFields.h"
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
bool ReadSharedField(Model& model, IndexedFaceSetNode* node, std::string& nameBuffer, int level) {
  if (model.TokenIs("coord")) {
    ReadVertexDataField(model, node, NodeRole::kCoordinate, nameBuffer, level);
  } else if (model.TokenIs("color")) {
    ReadVertexDataField(model, node, NodeRole::kColor, nameBuffer, level);
  } else if (model.TokenIs("coordIndex")) {
    ReadIndexList(model, node, kCoordinateType);
  } else if (model.TokenIs("colorIndex")) {
    ReadIndexList(model, node, kColorType);
  } else if (model.TokenIs("colorPerVertex")) {
    ReadFlag(model, node->colorPerVertex);
  } else {
    return false;
  }
  return true;
}

void ReadFaceSetField(Model& model, IndexedFaceSetNode* node, std::string& nameBuffer, int level) {
  if (ReadSharedField(model, node, nameBuffer, level)) return;
  if (model.TokenIs("normal")) {
    ReadVertexDataField(model, node, NodeRole::kNormal, nameBuffer, level);
  } else if (model.TokenIs("texCoord")) {
    ReadVertexDataField(model, node, NodeRole::kTextureCoordinate, nameBuffer, level);
  } else if (model.TokenIs("texCoordIndex")) {
    ReadIndexList(model, node, kTextureCoordinateType);
  } else if (model.TokenIs("normalIndex")) {
    ReadIndexList(model, node, kNormalType);
  } else if (model.TokenIs("ccw")) {
    ReadFlag(model, node->ccw);
  } else if (model.TokenIs("normalPerVertex")) {
    ReadFlag(model, node->normalPerVertex);
  } else if (model.TokenIs("solid")) {
    ReadFlag(model, node->solid);
  } else if (model.TokenIs("convex")) {
    // Non-convex faces go through the tessellator only while the model
    // allows it ("#zov:NoTesselation" turns that off).
    bool value = true;
    ReadFlag(model, value);
    if (!value && model.tessellate) node->convex = false;
  } else if (model.TokenIs("creaseAngle")) {
    ReadValueToken(model.Stream());
    ParseNumber(model.Stream().Token(), node->creaseAngle);
  }
}

}  // namespace

Node* ReadIndexedFaceSet(Model& model, const std::string& name, int level) {
  IndexedFaceSetNode* node = model.CreateNode<IndexedFaceSetNode>(name);
  node->oldGeometry = model.oldGeometry;
  {
    Model::BodyScope scope(model, node);
    std::string nameBuffer;
    ReadBody(model, &nameBuffer, [&] { ReadFaceSetField(model, node, nameBuffer, level); });
  }
  node->PrepareFaces();
  node->ReportDroppedFaces(model.Path());
  node->ReportRegeneratedNormals(model.Path());
  if (HoldGeometry(model, node)) model.PrepareDrawing(*node);
  return node;
}

Node* ReadIndexedLineSet(Model& model, const std::string& name, int level) {
  IndexedLineSetNode* node = model.CreateNode<IndexedLineSetNode>(name);
  {
    Model::BodyScope scope(model, node);
    std::string nameBuffer;
    ReadBody(model, &nameBuffer, [&] { ReadSharedField(model, node, nameBuffer, level); });
  }
  node->Prepare();
  node->ReportDroppedFaces(model.Path());
  HoldGeometry(model, node);
  return node;
}

}  // namespace zov
