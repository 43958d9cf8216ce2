/*
 * Counts what a frame of the model draws by walking its scene graph from the roots. The walk
 * descends only into the children each group draws and adds the geometry of each Shape: fixed or
 * field-derived facet counts for primitives, the index runs IsFaceDrawable accepts for face and
 * line sets, and the drawn points of point sets. A USE'd node is reached once per appearance, so
 * it is counted each time.
 */
#include "zov-render/SceneCounts.h"

#include <algorithm>

#include "reader/Model.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/DrawnChildren.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/PointSetNode.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"

namespace zov {

namespace {

constexpr long kBoxFaces = 6;

// Faces (or polylines) are the runs of the index list up to each negative
// entry; an unterminated last run counts, empty runs keep their number.
long DrawnRuns(const IndexedFaceSetNode& set) {
  // Only the first coordIndexCount entries are read, capped at the vector's size.
  const auto used =
      std::min<std::size_t>(set.coordIndex.size(), static_cast<std::size_t>(set.coordIndexCount));
  long drawn = 0;
  std::int32_t run = 0;
  bool open = false;
  for (std::size_t k = 0; k < used; ++k) {
    if (set.coordIndex[k] < 0) {
      // The run number advances at every terminator, including empty runs. For "0 1 2 -1 -1 3 4
      // 5", runs 0 and 1 are checked here and run 2 after the loop.
      drawn += set.IsFaceDrawable(run++) ? 1 : 0;
      open = false;
    } else {
      open = true;
    }
  }
  // A last run that has no terminating negative entry is still a face.
  if (open) drawn += set.IsFaceDrawable(run) ? 1 : 0;
  return drawn;
}

void CountGeometry(const Node& geometry, SceneCounts& counts) {
  switch (geometry.type) {
    case kBoxType:
      counts.faces += kBoxFaces;
      break;
    case kConeType: {
      const auto& cone = static_cast<const ConeNode&>(geometry);
      // The side adds segmentCount facets and the bottom adds one disc.
      counts.faces += (cone.side ? cone.segmentCount : 0) + (cone.bottom ? 1 : 0);
      break;
    }
    case kCylinderType: {
      const auto& cylinder = static_cast<const CylinderNode&>(geometry);
      counts.faces +=
          (cylinder.side ? cylinder.segmentCount : 0) + (cylinder.top ? 1 : 0) + (cylinder.bottom ? 1 : 0);
      break;
    }
    case kSphereType: {
      const auto& sphere = static_cast<const SphereNode&>(geometry);
      // The product is taken as long, so large slice and stack counts do not overflow int.
      counts.faces += static_cast<long>(sphere.slices) * sphere.stacks;
      break;
    }
    case kIndexedFaceSetType:
      counts.faces += DrawnRuns(static_cast<const IndexedFaceSetNode&>(geometry));
      break;
    case kIndexedLineSetType:
      // Line sets are counted with the same run rule, giving one polyline per run.
      counts.polylines += DrawnRuns(static_cast<const IndexedFaceSetNode&>(geometry));
      break;
    case kPointSetType:
      counts.points += static_cast<const PointSetNode&>(geometry).DrawnPointCount();
      break;
    // Any other geometry type adds nothing.
    default:
      break;
  }
}

// The reader bounds the nesting of grouping nodes and refuses cyclic USE,
// so the recursion ends.
void CountNode(const Node* node, SceneCounts& counts) {
  if (node == nullptr) return;
  if (IsGroupingType(node->type)) {
    const auto& group = static_cast<const GroupingNode&>(*node);
    const ChildRange drawn = DrawnChildRange(group);
    // Only the children in the range DrawnChildRange gives are counted, matching what drawing
    // visits.
    for (int i = drawn.first; i < drawn.last; ++i) CountNode(group.children[i], counts);
  } else if (node->type == kShapeType) {
    const auto& shape = static_cast<const ShapeNode&>(*node);
    // A Shape without geometry adds nothing.
    if (shape.hasGeometry && shape.geometry != nullptr) CountGeometry(*shape.geometry, counts);
  }
}

}  // namespace

SceneCounts CountScene(const Model& model) {
  SceneCounts counts;
  for (const Node* root : model.Roots()) CountNode(root, counts);
  return counts;
}

}  // namespace zov
