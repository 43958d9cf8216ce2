// The base of every scene node: a type code, a name and one drawing
// operation. Nodes are created one by one on the heap, owned by the Model
// that read them and deleted through a Node pointer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

class LiveBelow;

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
  // Nodes that take part in events only (scene/runtime/) take codes from 100.
  kTimeSensorType = 100,
  kInterpolatorType = 101,
  kScriptType = 102,
  kPointingSensorType = 103,
  kProximitySensorType = 104,
  kVisibilitySensorType = 105,
  kNavigationInfoType = 106,
  // Nodes that give a world its look.
  kDirectionalLightType = 25,
  kPointLightType = 26,
  kSpotLightType = 27,
  kBackgroundType = 29,
  kPixelTextureType = 30,
  kTextType = 31,
  kFontStyleType = 32,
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
  // Draws a live node from its current state, as one step of every frame
  // (scene/DrawProgram.h); what it draws below itself goes through `below`,
  // which keeps it compiled. By default the node draws itself in place.
  virtual void DrawLive(LiveBelow& /*below*/) { Draw(); }

  // Stores a DEF or generated name, whole.
  void SetName(std::string_view text) { name = std::string(text); }

  NodeType type = kUnsetType;
  std::string name;
  // The display list of a node drawn in several places, compiled once by
  // the Model before its own list and called wherever the node is drawn;
  // 0 when the node is drawn in place.
  unsigned sharedList = 0;
  // Set for a node whose drawing events change while the world runs: the
  // model's frame draws it from its current state on every replay instead
  // of holding it in a display list.
  bool live = false;
  // What calling the shared list adds: the most matrices it pushes, and the
  // list calls it nests (itself included); see scene/MatrixNesting.h.
  int sharedListPushes = 0;
  int sharedListCalls = 0;
};

// Adds a live node's step to the frame being compiled, or calls the node's
// shared list, or draws it in place.
void DrawOrCall(Node& node);

}  // namespace zov
