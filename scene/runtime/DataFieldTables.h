// The field tables of vertex data, face sets, Viewpoint and NavigationInfo
// (DataFields.cpp).
#pragma once

#include "scene/Node.h"
#include "scene/runtime/FieldTable.h"

namespace zov {

// Coordinate, Color, Normal and TextureCoordinate; null for other types.
const FieldTable* VertexDataFields(NodeType type);
const FieldTable& FaceSetFields();
const FieldTable& ViewpointFields();
const FieldTable& NavigationInfoFields();

}  // namespace zov
