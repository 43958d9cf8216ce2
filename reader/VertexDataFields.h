// The fields of face and line sets that hold vertex data or index lists
// (VertexDataReaders.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/NodeTable.h"
#include "scene/Node.h"

namespace zov {

class IndexedFaceSetNode;

// The value of a coord, color, normal or texCoord field: a vertex-data node
// of the field's role (or a USE of one), handed to the set.
void ReadVertexDataField(Model& model, IndexedFaceSetNode* target, NodeRole role, std::string& nameBuffer,
                         int level);
constexpr int kMaxFloatListWidth = 4;  // an RGBA colour
// The numbers of a list value as whole entries of `width` floats (1 to
// kMaxFloatListWidth), read
// leniently (see VertexDataReaders.cpp); a value without brackets is one
// entry.
std::vector<float> ReadFloatList(Model& model, int width);
// The integers of a list value, read the same way.
std::vector<std::int32_t> ReadIntegerList(Model& model);
// An index list, handed to the set as the list of the given kind.
void ReadIndexList(Model& model, IndexedFaceSetNode* target, NodeType kind);

}  // namespace zov
