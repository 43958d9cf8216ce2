// Readers of the grouping structure: Group, Transform, Shape and children
// lists with DEF, USE and WorldInfo, and the top level of a file, which is
// read as a children list is.
#include <algorithm>

#include "reader/BodyLoop.h"
#include "reader/DrawingBudget.h"
#include "reader/GroupingFields.h"
#include "reader/NodeReaders.h"
#include "reader/ProtoTable.h"
#include "reader/ReaderBudgets.h"
#include "scene/ShapeNode.h"
#include "scene/TransformNode.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// A node of a children list goes to its parent; at the top level there is
// none and it becomes a root. A USE past the drawing budget is refused.
bool Attach(Model& model, GroupingNode* parent, Node* node, bool isUse) {
  if (!CountAttached(model, node, isUse)) return false;
  if (isUse) model.NoteShared(node);
  if (parent == nullptr) {
    model.AddRoot(node);
  } else {
    parent->AddChildren(node);
  }
  return true;
}

}  // namespace

// A group spans its own level and those of its deepest grouping child.
void NoteHeight(Model& model, const GroupingNode* node) {
  int below = 0;
  for (const Node* child : node->children) below = std::max(below, model.GroupingHeight(child));
  model.NoteGroupingHeight(node, below + 1);
  NoteGroupCount(model, node);
}

namespace {

// A USE at `level` brings the levels of the node it names; beyond the
// grouping depth it is refused, so drawing never recurses deeper than a
// file could nest by hand.
bool FitsDepth(Model& model, int level, const Node* used) {
  if (level + model.GroupingHeight(used) - 1 <= kMaxGroupingDepth) return true;
  ReportGroupingDepth(model);
  return false;
}

void SetAppearance(ShapeNode* shape, Node* node) {
  shape->appearance = node;
  shape->hasAppearance = true;
}

// A geometry the model's account left out is not drawn.
void SetGeometry(Model& model, ShapeNode* shape, Node* node) {
  if (model.Account().IsLeftOut(node)) return;
  shape->geometry = static_cast<GeometryNode*>(node);
  shape->hasGeometry = true;
}

Vec3f ReadVector(Model& model) {
  float v[3] = {0.0f, 0.0f, 0.0f};
  ReadNumbers(model, v);
  return {v[0], v[1], v[2]};
}

// An axis and an angle, the angle converted by the given factor to degrees.
void ReadAxisAngle(Model& model, double factor, Vec3f& axis, float& degrees) {
  axis = ReadVector(model);
  float angle[1] = {0.0f};
  ReadNumbers(model, angle);
  degrees = static_cast<float>(angle[0] * factor);
}

void ReadTransformField(Model& model, int level, TransformNode* node) {
  Vec3f axis;
  float angle = 0.0f;
  if (model.TokenIs("center")) {
    node->SetCenter(ReadVector(model));
  } else if (model.TokenIs("rotation")) {
    ReadAxisAngle(model, kDegreesPerRadian, axis, angle);
    node->SetRotation(angle, axis);
  } else if (model.TokenIs("rotationD")) {
    ReadAxisAngle(model, 1.0, axis, angle);
    node->SetRotation(angle, axis);
  } else if (model.TokenIs("scale")) {
    node->SetScale(ReadVector(model));
  } else if (model.TokenIs("scaleOrientation")) {
    ReadAxisAngle(model, kDegreesPerRadian, axis, angle);
    node->SetScaleOrientation(angle, axis);
  } else if (model.TokenIs("translation")) {
    node->SetTranslation(ReadVector(model));
  } else if (model.TokenIs("children")) {
    ReadChildren(model, level, node);
  }
}

// One entry of a node list at the current token: a USE, a node (after an
// optional DEF) that the node table reads in the list's role, or, in a
// prototype's body, "IS name" for the nodes of the instance's field. Anything
// else is passed over by the list's loop, token by token, so the Shapes of a
// grouping node the reader does not know still appear.
void ReadListEntry(Model& model, int level, NodeRole role, std::string& nameBuffer, const TakeListNode& take) {
  nameBuffer.clear();
  if (model.TokenIs("IS")) {
    model.ReadToken();
    if (const std::shared_ptr<ValueNodes> nodes = model.Protos().NodesOf(model.Stream().Token())) {
      for (ValueNode& entry : *nodes) take(entry.node, entry.placed, &entry);
    }
    return;
  }
  const NodeValue value = TakeNodeValue(model, nameBuffer);
  if (value.isUse) {
    if (value.used != nullptr) take(value.used, true, nullptr);
    return;
  }
  if (Node* node = ReadNodeAt(model, nameBuffer, role, level + 1)) take(node, false, nullptr);
}

}  // namespace

void ReadNodeList(Model& model, int level, NodeRole role, bool firstRead, const TakeListNode& take) {
  int depth = 0;
  bool ended = false;
  std::string nameBuffer;
  while (!ended && (firstRead || !model.AtEnd())) {
    if (!firstRead) model.ReadToken();
    firstRead = false;
    TrackBrackets(model.Stream(), depth);
    ended = depth <= 0;
    ReadListEntry(model, level, role, nameBuffer, take);
  }
}

// The value of a "children" field of a node at `level`. A single node
// without brackets is a list of one. A node a USE names, or one a body
// places a second time, is shared; each is held to the grouping depth.
void ReadChildren(Model& model, int level, GroupingNode* parent) {
  ReadNodeList(model, level, NodeRole::kChild, false, [&](Node* node, bool isUse, ValueNode* entry) {
    if (entry != nullptr && !FitsDepth(model, level + 1, node)) return;
    if (PlaceInList(model, parent, node, isUse, level) && entry != nullptr) entry->placed = true;
  });
}

bool PlaceInList(Model& model, GroupingNode* parent, Node* node, bool isUse, int level) {
  if (isUse && !FitsDepth(model, level + 1, node)) return false;
  return Attach(model, parent, node, isUse);
}

NodeValue TakeNodeValue(Model& model, std::string& nameBuffer) {
  if (model.TokenIs("USE")) return {true, model.ResolveUse()};
  if (model.TokenIs("IS")) {
    model.ReadToken();
    const std::shared_ptr<ValueNodes> nodes = model.Protos().NodesOf(model.Stream().Token());
    if (nodes == nullptr || nodes->empty()) return {true, nullptr};
    nodes->front().placed = true;
    return {true, nodes->front().node};
  }
  if (model.TokenIs("DEF")) {
    model.ReadToken();
    nameBuffer = std::string(model.Stream().Token());
    model.ReadToken();
  }
  return {};
}

namespace {

// True when the comment's first word is the option flag.
bool IsOption(std::string_view comment, std::string_view flag) {
  return comment.substr(0, flag.size()) == flag &&
         (comment.size() == flag.size() || ClassOf(comment[flag.size()]) == kWhite);
}

// Option comments switch per-model settings; other comments are skipped.
void ReadTopLevelComment(Model& model) {
  const std::string_view comment = model.Stream().Token();
  if (IsOption(comment, "#zov:NoTesselation")) {
    ConsoleMessage("NoTesselation flag found");
    model.tessellate = false;
  } else if (IsOption(comment, "#zov:NoDecalTexture")) {
    ConsoleMessage("NoDecalTexture flag found");
    model.noDecal = true;
  } else if (IsOption(comment, "#zov:OldGeometry")) {
    ConsoleMessage("OldGeometry flag found");
    model.oldGeometry = true;
  }
}

}  // namespace

// The top level is a children list without brackets that ends with the
// file; its nodes become the roots. Brackets and braces there belong to
// nodes the reader passes over and are not counted.
void ReadTopLevel(Model& model) { ReadFileContent(model, nullptr, -1); }

// The same for an included file, whose nodes become the children of
// `parent`.
void ReadFileContent(Model& model, GroupingNode* parent, int level) {
  std::string nameBuffer;
  const TakeListNode take = [&](Node* node, bool isUse, ValueNode*) {
    PlaceInList(model, parent, node, isUse, level);
  };
  // At the end of the file no token is left; the previous one is not acted
  // upon a second time (a flag on the last line would be reported twice).
  while (!model.AtEnd()) {
    if (!model.Stream().ReadTokenOrComment()) return;
    if (model.Stream().FirstChar() == '#') {
      ReadTopLevelComment(model);
    } else {
      ReadListEntry(model, level, NodeRole::kChild, nameBuffer, take);
    }
  }
}

Node* ReadGroup(Model& model, const std::string& name, int level) {
  GroupNode* node = model.CreateNode<GroupNode>(name);
  Model::BodyScope scope(model, node);
  // The Group looks at "children" before it tests for the end of its body.
  int depth = 0;
  while (!model.AtEnd()) {
    model.ReadToken();
    TrackBraces(model.Stream(), depth);
    if (depth == 1 && ReadBodyStatement(model)) continue;
    if (model.TokenIs("children")) ReadChildren(model, level, node);
    if (depth <= 0) break;
  }
  NoteHeight(model, node);
  return node;
}

Node* ReadTransform(Model& model, const std::string& name, int level) {
  TransformNode* node = model.CreateNode<TransformNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] { ReadTransformField(model, level, node); });
  NoteHeight(model, node);
  return node;
}

Node* ReadShape(Model& model, const std::string& name, int level) {
  ShapeNode* shape = model.CreateNode<ShapeNode>(name);
  Model::BodyScope scope(model, shape);
  std::string nameBuffer;
  bool geometryUsedAgain = false;
  ReadBody(model, &nameBuffer, [&] {
    if (model.TokenIs("appearance")) {
      // A USE here must name an Appearance. Any other node would be drawn
      // as the appearance of a geometry, and a Shape or grouping node that
      // holds that geometry would draw it again from inside its own
      // appearance without end.
      ReadNodeField(
          model, nameBuffer, NodeRole::kAppearance, level,
          [&](Node* used) {
            if (used->type == kAppearanceType) SetAppearance(shape, used);
          },
          [&](Node* made) { SetAppearance(shape, made); });
    } else if (model.TokenIs("geometry")) {
      // A USE must name a geometry node: anything else would be drawn and
      // handed an appearance as if it were one, so it is refused and the
      // Shape keeps its geometry.
      ReadNodeField(
          model, nameBuffer, NodeRole::kGeometry, level,
          [&](Node* used) {
            if (!IsGeometryType(used->type)) return;
            SetGeometry(model, shape, used);
            geometryUsedAgain = true;
          },
          [&](Node* made) {
            SetGeometry(model, shape, made);
            geometryUsedAgain = false;
          });
    }
  });
  if (shape->hasAppearance && shape->hasGeometry) shape->geometry->SetAppearance(shape->appearance);
  NoteShapeCount(model, shape, geometryUsedAgain && shape->hasGeometry);
  return shape;
}

// WorldInfo builds no node; its body is passed over up to the first "}".
Node* ReadWorldInfo(Model& model, const std::string&, int) {
  while (!model.TokenIs("}") && !model.AtEnd()) model.ReadToken();
  return nullptr;
}

}  // namespace zov
