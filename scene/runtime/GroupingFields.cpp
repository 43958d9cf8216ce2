// Field tables of the grouping nodes: children and their events for every
// grouping node, the placement of a Transform and the choice of a Switch.
//
// A node events add to a group must not hold that group: drawing would
// never end. Such a node is refused with a log line.
#include <algorithm>
#include <unordered_set>

#include "scene/SwitchNode.h"
#include "scene/TransformNode.h"
#include "scene/runtime/GroupingFieldTables.h"
#include "scene/runtime/ValueConversions.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

using A = FieldAccess;
using T = FieldType;

GroupingNode& G(Node& n) { return static_cast<GroupingNode&>(n); }
const GroupingNode& G(const Node& n) { return static_cast<const GroupingNode&>(n); }
TransformNode& Tr(Node& n) { return static_cast<TransformNode&>(n); }
const TransformNode& Tr(const Node& n) { return static_cast<const TransformNode&>(n); }

// Whether `target` is `from` or lies below it.
bool Reaches(const Node* from, const Node* target) {
  std::vector<const Node*> open{from};
  std::unordered_set<const Node*> seen;
  while (!open.empty()) {
    const Node* node = open.back();
    open.pop_back();
    if (node == target) return true;
    if (node == nullptr || !seen.insert(node).second) continue;
    if (const auto* group = dynamic_cast<const GroupingNode*>(node))
      open.insert(open.end(), group->children.begin(), group->children.end());
  }
  return false;
}

// The nodes of the value that may become children of `group`.
std::vector<Node*> Acceptable(const GroupingNode& group, const FieldValue& value) {
  std::vector<Node*> accepted;
  for (Node* node : value.nodes) {
    if (node == nullptr) continue;
    if (Reaches(node, &group)) {
      FormatMessage("Ereignis: '%s' enthaelt '%s' und wird nicht dessen Kind.", node->name.c_str(),
                    group.name.c_str());
      LogLine();
      continue;
    }
    accepted.push_back(node);
  }
  return accepted;
}

FieldValue Children(const Node& n) {
  FieldValue v = FieldValue::Default(T::kMFNode);
  v.nodes = G(n).children;
  return v;
}

void SetChildren(Node& n, const FieldValue& v, EventCascade*) { G(n).SetChildren(Acceptable(G(n), v)); }

void AddChildren(Node& n, const FieldValue& v, EventCascade*) {
  std::vector<Node*> list = G(n).children;
  for (Node* node : Acceptable(G(n), v))
    if (std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
  G(n).SetChildren(std::move(list));
}

void RemoveChildren(Node& n, const FieldValue& v, EventCascade*) {
  std::vector<Node*> list = G(n).children;
  for (Node* node : v.nodes) list.erase(std::remove(list.begin(), list.end(), node), list.end());
  G(n).SetChildren(std::move(list));
}

std::vector<FieldEntry> ChildrenEntries(std::string_view childrenName) {
  return {
      {"addChildren", T::kMFNode, A::kEventIn, AddChildren, nullptr},
      {"removeChildren", T::kMFNode, A::kEventIn, RemoveChildren, nullptr},
      {childrenName, T::kMFNode, A::kExposedField, SetChildren, Children},
      {"bboxCenter", T::kSFVec3f, A::kField, nullptr, nullptr},
      {"bboxSize", T::kSFVec3f, A::kField, nullptr, nullptr},
  };
}

FieldTable TransformTable() {
  FieldTable table(ChildrenEntries("children"));
  table.Add({"center", T::kSFVec3f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { Tr(n).SetCenter(ToVec3(v)); },
             [](const Node& n) { return FromVec3(Tr(n).center); }});
  table.Add({"rotation", T::kSFRotation, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               TransformNode& t = Tr(n);
               ToAxisDegrees(v, t.rotationAxis, t.rotationAngle);
               t.hasRotation = true;
             },
             [](const Node& n) { return FromAxisDegrees(Tr(n).rotationAxis, Tr(n).rotationAngle); }});
  table.Add({"scale", T::kSFVec3f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               Tr(n).scale = ToVec3(v);
               Tr(n).hasScale = true;
             },
             [](const Node& n) { return FromVec3(Tr(n).scale); }});
  table.Add({"scaleOrientation", T::kSFRotation, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               TransformNode& t = Tr(n);
               ToAxisDegrees(v, t.scaleOrientationAxis, t.scaleOrientationAngle);
               t.hasScaleOrientation = true;
             },
             [](const Node& n) {
               return FromAxisDegrees(Tr(n).scaleOrientationAxis, Tr(n).scaleOrientationAngle);
             }});
  table.Add({"translation", T::kSFVec3f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { Tr(n).SetTranslation(ToVec3(v)); },
             [](const Node& n) { return FromVec3(Tr(n).translation); }});
  return table;
}

FieldTable SwitchTable() {
  FieldTable table(ChildrenEntries("choice"));
  table.Add({"whichChoice", T::kSFInt32, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               static_cast<SwitchNode&>(n).whichChoice = ToInt(v);
             },
             [](const Node& n) { return FieldValue::Int(static_cast<const SwitchNode&>(n).whichChoice); }});
  return table;
}

}  // namespace

const FieldTable& GroupFields() {
  static const FieldTable table(ChildrenEntries("children"));
  return table;
}

const FieldTable& TransformFields() {
  static const FieldTable table = TransformTable();
  return table;
}

const FieldTable& SwitchFields() {
  static const FieldTable table = SwitchTable();
  return table;
}

}  // namespace zov
