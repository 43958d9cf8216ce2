// The traversal state of VRML 1.0: what the property nodes read so far set
// for the shapes that follow, and where those shapes go in the scene graph.
// A Separator works on a copy; a Group passes its own state on.
#pragma once

#include <cstdint>

#include "scene/Placement.h"

namespace zov {

class GroupingNode;
class TransformNode;
struct Vrml1Node;

enum class Vrml1Binding : std::uint8_t {
  kDefault,
  kOverall,
  kPerPart,
  kPerPartIndexed,
  kPerFace,
  kPerFaceIndexed,
  kPerVertex,
  kPerVertexIndexed,
};

// The properties a shape is built from; two shapes of one node built under
// equal properties are the same scene nodes.
struct Vrml1Properties {
  Vrml1Node* material = nullptr;  // null: the default material
  Vrml1Node* normal = nullptr;
  Vrml1Node* coordinate = nullptr;
  Vrml1Node* textureCoordinate = nullptr;
  Vrml1Node* texture = nullptr;  // null or a Texture2 without image: none
  Vrml1Node* textureTransform = nullptr;
  Vrml1Node* shapeHints = nullptr;
  Vrml1Node* fontStyle = nullptr;
  Vrml1Binding materialBinding = Vrml1Binding::kDefault;
  Vrml1Binding normalBinding = Vrml1Binding::kDefault;

  bool operator==(const Vrml1Properties& o) const {
    return material == o.material && normal == o.normal && coordinate == o.coordinate &&
           textureCoordinate == o.textureCoordinate && texture == o.texture &&
           textureTransform == o.textureTransform && shapeHints == o.shapeHints && fontStyle == o.fontStyle &&
           materialBinding == o.materialBinding && normalBinding == o.normalBinding;
  }
};

struct Vrml1State {
  Vrml1Properties properties;
  // The scene group the shapes go to (null: the model's roots), and the
  // grouping level of its children.
  GroupingNode* container = nullptr;
  int level = 0;
  // The current matrix relative to the container, and the Transform in the
  // container that makes it (null until a shape needs one). `placementId`
  // changes with every transform node, so a copy can tell whether its
  // Transform still fits.
  Placement placement;
  bool placed = false;
  std::uint64_t placementId = 0;
  TransformNode* run = nullptr;
  // The group a light opened at this level of Separators: the nodes after
  // the light go into it (null until a light stands here).
  GroupingNode* lightScope = nullptr;
  // Inside a node drawn more than once (through USE): shapes made here are
  // kept for the next time.
  bool shared = false;
};

// The grouping level of what goes into a group placed where the state's
// shapes go (a Transform comes between when the state is placed).
inline int ChildLevel(const Vrml1State& state) { return state.level + (state.placed ? 2 : 1); }

}  // namespace zov
