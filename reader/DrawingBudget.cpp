#include "reader/DrawingBudget.h"

#include <algorithm>
#include <string>

#include "reader/Model.h"
#include "reader/ReaderBudgets.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/GroupingNode.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/PointSetNode.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"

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

}  // namespace

std::uint64_t EstimatedTriangles(const Node* geometry) {
  switch (geometry->type) {
    case kIndexedFaceSetType:
      return FaceSetTriangles(static_cast<const IndexedFaceSetNode*>(geometry)->coordIndex);
    case kIndexedLineSetType:
      return static_cast<const IndexedFaceSetNode*>(geometry)->coordIndex.size();
    case kBoxType:
      return kBoxTriangles;
    case kSphereType: {
      const auto t = static_cast<std::uint64_t>(static_cast<const SphereNode*>(geometry)->tessellation);
      return 2 * t * t;
    }
    case kConeType:
      return RoundTriangles(static_cast<const ConeNode*>(geometry)->segmentCount);
    case kCylinderType:
      return RoundTriangles(static_cast<const CylinderNode*>(geometry)->segmentCount);
    case kPointSetType:
      return static_cast<std::uint64_t>(static_cast<const PointSetNode*>(geometry)->DrawnPointCount());
    default:
      return 0;
  }
}

void NoteShapeCount(Model& model, const ShapeNode* shape) {
  DrawnCount count;
  count.shapes = 1;
  count.nodes = 1;
  if (shape->hasGeometry) count.triangles = EstimatedTriangles(shape->geometry);
  model.NoteDrawnCount(shape, count);
}

// Switch and LOD draw one child, yet every child is counted: the budget
// then holds whichever child is chosen.
void NoteGroupCount(Model& model, const GroupingNode* node) {
  DrawnCount sum;
  sum.nodes = 1;
  for (const Node* child : node->children) {
    const DrawnCount count = model.DrawnCountOf(child);
    sum.shapes += count.shapes;
    sum.nodes += std::max<std::uint64_t>(count.nodes, 1);  // a Viewpoint or WorldInfo is visited too
    sum.triangles += count.triangles;
  }
  model.NoteDrawnCount(node, sum);
}

bool CountAttached(Model& model, const Node* node, bool isUse) {
  DrawnCount added;
  if (isUse || node->type == kShapeType) {
    added = model.DrawnCountOf(node);
  }
  // A new group's children are counted already; the group adds itself.
  added.nodes = std::max<std::uint64_t>(isUse ? added.nodes : 1, 1);
  const DrawnCount total = model.Drawn();
  if (isUse && (total.shapes + added.shapes > kMaxDrawnShapes || total.nodes + added.nodes > kMaxDrawnNodes ||
                total.triangles + added.triangles > kMaxDrawnTriangles)) {
    model.ReportBudgetOnce(Model::kDrawnCountReported, "USE: mehr als " + std::to_string(kMaxDrawnShapes) +
                                                           " gezeichnete Shapes, " +
                                                           std::to_string(kMaxDrawnNodes) + " Knoten oder " +
                                                           std::to_string(kMaxDrawnTriangles) +
                                                           " Dreiecke: weitere USE nicht gezeichnet.");
    return false;
  }
  model.AddDrawn(added);
  return true;
}

}  // namespace zov
