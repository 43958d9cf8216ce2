#include "reader/DrawingBudget.h"

#include <algorithm>
#include <string>

#include "reader/Model.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/ExtrusionNode.h"
#include "scene/GroupingNode.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/PointSetNode.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"
#include "scene/TextNode.h"

namespace zov {

namespace {

constexpr std::uint64_t kBoxTriangles = 12;

// A face of n corners is drawn as n - 2 triangles.
std::uint64_t FaceSetTriangles(const std::vector<std::int32_t>& coordIndex) {
  std::uint64_t triangles = 0;
  std::uint64_t corners = 0;
  for (const std::int32_t index : coordIndex) {
    if (index >= 0) {
      ++corners;
      continue;
    }
    if (corners > 2) triangles += corners - 2;
    corners = 0;
  }
  if (corners > 2) triangles += corners - 2;
  return triangles;
}

// Sides and both caps of a round primitive.
std::uint64_t RoundTriangles(int segments) {
  return 4 * static_cast<std::uint64_t>(segments > 0 ? segments : 0);
}

// Geometry made from a few words is generated, not written out point by
// point.
HeldKind KindOf(const Node* geometry) {
  switch (geometry->type) {
    case kBoxType:
    case kConeType:
    case kCylinderType:
    case kSphereType:
      return HeldKind::kPrimitive;
    case kTextType:
      return HeldKind::kMesh;  // glyph outlines from a few characters
    default:
      return dynamic_cast<const ExtrusionNode*>(geometry) != nullptr ? HeldKind::kMesh : HeldKind::kWritten;
  }
}

}  // namespace

std::uint64_t EstimatedTriangles(const Node* geometry) {
  switch (geometry->type) {
    case kIndexedFaceSetType:
      return FaceSetTriangles(static_cast<const IndexedFaceSetNode*>(geometry)->coordIndex);
    case kIndexedLineSetType:
      return static_cast<const IndexedFaceSetNode*>(geometry)->coordIndex.size();
    case kBoxType:
      return kBoxTriangles;
    case kSphereType:
      return static_cast<std::uint64_t>(static_cast<const SphereNode*>(geometry)->TriangleCount());
    case kConeType:
      return RoundTriangles(static_cast<const ConeNode*>(geometry)->segmentCount);
    case kCylinderType:
      return RoundTriangles(static_cast<const CylinderNode*>(geometry)->segmentCount);
    case kTextType:
      return static_cast<const TextNode*>(geometry)->TriangleCount();
    case kPointSetType:
      return static_cast<std::uint64_t>(static_cast<const PointSetNode*>(geometry)->DrawnPointCount());
    default:
      return 0;
  }
}

bool HoldGeometry(Model& model, const Node* geometry, std::uint64_t triangles) {
  DrawingAccount& account = model.Account();
  if (account.Hold(triangles, KindOf(geometry))) return true;
  account.LeaveOut(geometry);
  return false;
}

bool HoldGeometry(Model& model, const Node* geometry) {
  return HoldGeometry(model, geometry, EstimatedTriangles(geometry));
}

void NoteShapeCount(Model& model, ShapeNode* shape, bool geometryUsedAgain) {
  DrawnCount count;
  count.shapes = 1;
  count.nodes = 1;
  if (shape->hasGeometry) {
    count.triangles = EstimatedTriangles(shape->geometry);
    // Drawn into the frame once more: held again, as generated geometry.
    const HeldKind kind = KindOf(shape->geometry);
    if (geometryUsedAgain &&
        !model.Account().Hold(count.triangles, kind == HeldKind::kWritten ? HeldKind::kMesh : kind)) {
      shape->hasGeometry = false;
      shape->geometry = nullptr;
      count.triangles = 0;
    }
  }
  model.Account().Note(shape, count);
}

// Switch and LOD draw one child, yet every child is counted: the budget
// then holds whichever child is chosen.
void NoteGroupCount(Model& model, const GroupingNode* node) {
  DrawingAccount& account = model.Account();
  DrawnCount sum;
  sum.nodes = 1;
  for (const Node* child : node->children) {
    const DrawnCount count = account.CountOf(child);
    sum.shapes += count.shapes;
    sum.nodes += std::max<std::uint64_t>(count.nodes, 1);  // a Viewpoint or WorldInfo is visited too
    sum.triangles += count.triangles;
  }
  account.Note(node, sum);
}

bool CountAttached(Model& model, const Node* node, bool isUse) {
  DrawingAccount& account = model.Account();
  DrawnCount added;
  if (isUse || node->type == kShapeType) added = account.CountOf(node);
  // A new group's children are counted already; the group adds itself.
  added.nodes = std::max<std::uint64_t>(isUse ? added.nodes : 1, 1);
  return account.Draw(added, isUse ? WorkSource::kDrawnAgain : WorkSource::kWritten);
}

}  // namespace zov
