// The base of every scene node: a type code, a name and one drawing
// operation. Nodes are created one by one on the heap, owned by the Model
// that read them and deleted through a Node pointer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

// Codes follow the alphabetical order of the VRML node names; readers use
// them to check what kind of node a USE name refers to.
enum NodeType : std::int32_t {
  kAppearanceType = 0,
  kBoxType = 1,
  kColorType = 2,
  kConeType = 3,
  kCoordinateType = 4,
  kCylinderType = 5,
  kGroupType = 7,
  kImageTextureType = 8,
  kIndexedFaceSetType = 9,
  kIndexedLineSetType = 10,
  kMaterialType = 11,
  kNormalType = 12,
  kOtherTextureType = 13,  // no class bears it; accepted in the texture slot
  kShapeType = 15,
  kSphereType = 16,
  kTextureCoordinateType = 17,
  kTransformType = 18,
  kTextureTransformType = 19,
  kUnsetType = 20,
  // Node types added later take codes after the first table.
  kSwitchType = 21,
  kLodType = 22,
  kViewpointType = 23,
  kPointSetType = 24,
};

class Node {
 public:
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() = default;

  // Issues the node's OpenGL calls. Runs once per model, while the model's
  // display list is compiled.
  virtual void Draw() = 0;

  // Stores a DEF or generated name, whole.
  void SetName(std::string_view text) { name = std::string(text); }

  NodeType type = kUnsetType;
  std::string name;
  // The display list of a node drawn in several places, compiled once by
  // the Model before its own list and called wherever the node is drawn;
  // 0 when the node is drawn in place.
  unsigned sharedList = 0;
};

// Calls the node's shared list, or draws it in place.
void DrawOrCall(Node& node);

}  // namespace zov
