// How the readers add to the model's DrawingAccount (reader/DrawingAccount.h):
// every geometry holds its triangles as it is read, every node that draws has
// its count noted once its body is read (a Shape one shape and the triangles
// its geometry makes, a grouping node itself and the sum of its children's),
// and attaching a node adds its count to what the roots draw: a node written
// out in the file its own shape, a USE the whole count of the node it names,
// so sharing that doubles at each level is seen as it is read and refused
// before the first frame would take hours.
#pragma once

#include <cstdint>

#include "reader/DrawingAccount.h"

namespace zov {

class GroupingNode;
class Model;
class Node;
class ShapeNode;

// Triangles a geometry node draws, estimated from its index list or its
// tessellation (line segments and points count as one each).
std::uint64_t EstimatedTriangles(const Node* geometry);

// Holds the triangles of a geometry just read (generated for primitives and
// Extrusion). False, and the geometry is left out, when the account refuses
// them.
bool HoldGeometry(Model& model, const Node* geometry, std::uint64_t triangles);
bool HoldGeometry(Model& model, const Node* geometry);

// Notes the count of a Shape whose body is read; a geometry it uses again
// through USE is held once more (it is drawn into the frame again).
void NoteShapeCount(Model& model, ShapeNode* shape, bool geometryUsedAgain);
// Notes the count of a grouping node whose children are read.
void NoteGroupCount(Model& model, const GroupingNode* node);

// Adds what attaching `node` to the scene draws to the model's count. A USE
// that would take the count past the budget is refused (false), with one log
// line per model; a node written out in the file is always taken.
bool CountAttached(Model& model, const Node* node, bool isUse);

}  // namespace zov
