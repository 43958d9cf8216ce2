// Readers of the geometry field and of the indexed face and line sets.
// (Not read yet: the value is passed over by the Shape.)
#include "reader/BodyLoop.h"

namespace zov {

void Model::ReadGeometryField(ShapeNode*, std::string&) {}
void Model::ReadIndexedFaceSet(ShapeNode*, const std::string&) {}
void Model::ReadIndexedLineSet(ShapeNode*, const std::string&) {}
void Model::ReadVertexDataField(IndexedFaceSetNode*, NodeType, std::string&) {}
void Model::ReadVertexData(IndexedFaceSetNode*, NodeType, const std::string&) {}
void Model::ReadIndexList(IndexedFaceSetNode*, NodeType) {}

}  // namespace zov
