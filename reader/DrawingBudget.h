// The drawing budget: how many shapes and triangles the first frame draws.
//
// Every node that draws has its count noted once its body is read: a Shape
// one shape and the triangles its geometry makes, a grouping node itself and
// the sum of its children's. The model keeps the running count of what its roots draw;
// a node written out in the file adds its own shape, a USE the whole count of
// the node it names, so sharing that doubles at each level is seen as it is
// read and refused before the first frame would take hours.
#pragma once

#include <cstdint>

namespace zov {

class GroupingNode;
class Model;
class Node;
class ShapeNode;

struct DrawnCount {
  std::uint64_t shapes = 0;
  std::uint64_t nodes = 0;  // every node a walk over the drawn graph visits
  std::uint64_t triangles = 0;
};

// Triangles a geometry node draws, estimated from its index list or its
// tessellation (line segments and points count as one each).
std::uint64_t EstimatedTriangles(const Node* geometry);

// Notes the count of a Shape whose body is read.
void NoteShapeCount(Model& model, const ShapeNode* shape);
// Notes the count of a grouping node whose children are read.
void NoteGroupCount(Model& model, const GroupingNode* node);

// Adds what attaching `node` to the scene draws to the model's count. A USE
// that would take the count past the budget is refused (false), with one log
// line per model; a node written out in the file is always taken.
bool CountAttached(Model& model, const Node* node, bool isUse);

}  // namespace zov
