// Field tables of the vertex data nodes, the face sets, line sets and point
// sets that use them, and the bindable Viewpoint and NavigationInfo.
#include "scene/IndexedFaceSetNode.h"
#include "scene/NavigationInfoNode.h"
#include "scene/VertexDataNode.h"
#include "scene/ViewpointNode.h"
#include "scene/runtime/DataFieldTables.h"
#include "scene/runtime/EventCascade.h"
#include "scene/runtime/ValueConversions.h"
#include "scene/runtime/World.h"

namespace zov {

namespace {

using A = FieldAccess;
using T = FieldType;

VertexDataNode& V(Node& n) { return static_cast<VertexDataNode&>(n); }
const VertexDataNode& V(const Node& n) { return static_cast<const VertexDataNode&>(n); }
IndexedFaceSetNode& F(Node& n) { return static_cast<IndexedFaceSetNode&>(n); }
ViewpointNode& Vp(Node& n) { return static_cast<ViewpointNode&>(n); }
const ViewpointNode& Vp(const Node& n) { return static_cast<const ViewpointNode&>(n); }

void SetValues(Node& n, const FieldValue& v, EventCascade*) { V(n).SetValues(std::vector<float>(v.floats)); }

template <FieldType Type>
FieldValue Values(const Node& n) {
  return FieldValue::Floats(Type, V(n).values);
}

FieldTable DataTable(std::string_view name, FieldEntry entry) {
  entry.name = name;
  return FieldTable({entry});
}

// The index lists of a face set: "set_coordIndex" and its kin.
template <std::vector<std::int32_t> IndexedFaceSetNode::*List, bool IndexedFaceSetNode::*Present>
void SetIndex(Node& n, const FieldValue& v, EventCascade*) {
  F(n).*List = v.ints;
  F(n).*Present = true;
}

FieldTable FaceSetTable() {
  FieldTable table;
  table.Add({"set_coordIndex", T::kMFInt32, A::kEventIn,
             SetIndex<&IndexedFaceSetNode::coordIndex, &IndexedFaceSetNode::hasCoordIndex>, nullptr});
  table.Add({"set_colorIndex", T::kMFInt32, A::kEventIn,
             SetIndex<&IndexedFaceSetNode::colorIndex, &IndexedFaceSetNode::hasColorIndex>, nullptr});
  table.Add({"set_normalIndex", T::kMFInt32, A::kEventIn,
             SetIndex<&IndexedFaceSetNode::normalIndex, &IndexedFaceSetNode::hasNormalIndex>, nullptr});
  table.Add({"set_texCoordIndex", T::kMFInt32, A::kEventIn,
             SetIndex<&IndexedFaceSetNode::texCoordIndex, &IndexedFaceSetNode::hasTexCoordIndex>, nullptr});
  table.Add({"coord", T::kSFNode, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               const Node* node = ToNode(v);
               if (node != nullptr && node->type == kCoordinateType) F(n).SetCoord(V(*ToNode(v)));
             },
             [](const Node& n) {
               return FieldValue::OneNode(const_cast<VertexDataNode*>(static_cast<const IndexedFaceSetNode&>(n).coordNode));
             }});
  table.Add({"color", T::kSFNode, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               const Node* node = ToNode(v);
               if (node != nullptr && node->type == kColorType) F(n).SetColor(V(*ToNode(v)));
             },
             [](const Node& n) {
               return FieldValue::OneNode(const_cast<VertexDataNode*>(static_cast<const IndexedFaceSetNode&>(n).colorNode));
             }});
  return table;
}

FieldTable ViewpointTable() {
  FieldTable table;
  table.Add({"set_bind", T::kSFBool, A::kEventIn,
             [](Node& n, const FieldValue& v, EventCascade* c) {
               if (c != nullptr) c->Owner().Bind(n, v.flag);
             },
             nullptr});
  table.Add({"fieldOfView", T::kSFFloat, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { Vp(n).fieldOfView = At(v, 0); },
             [](const Node& n) { return FieldValue::Float(Vp(n).fieldOfView); }});
  table.Add({"jump", T::kSFBool, A::kExposedField, [](Node&, const FieldValue&, EventCascade*) {}, nullptr});
  table.Add({"orientation", T::kSFRotation, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               Vp(n).orientationAxis = ToVec3(v);
               Vp(n).orientationAngle = At(v, 3);
             },
             [](const Node& n) {
               const Vec3f& a = Vp(n).orientationAxis;
               return FieldValue::Floats(T::kSFRotation, {a.x, a.y, a.z, Vp(n).orientationAngle});
             }});
  table.Add({"position", T::kSFVec3f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { Vp(n).position = ToVec3(v); },
             [](const Node& n) { return FromVec3(Vp(n).position); }});
  table.Add({"description", T::kSFString, A::kField, nullptr, nullptr});
  table.Add({"bindTime", T::kSFTime, A::kEventOut, nullptr, nullptr});
  table.Add({"isBound", T::kSFBool, A::kEventOut, nullptr, nullptr});
  return table;
}

// Of NavigationInfo's fields only headlight changes what zov draws; the
// others are taken and passed over.
FieldTable NavigationInfoTable() {
  const auto passOver = [](Node&, const FieldValue&, EventCascade*) {};
  FieldTable table;
  table.Add({"set_bind", T::kSFBool, A::kEventIn,
             [](Node& n, const FieldValue& v, EventCascade* c) {
               if (c != nullptr) c->Owner().Bind(n, v.flag);
             },
             nullptr});
  table.Add({"headlight", T::kSFBool, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade* c) {
               static_cast<NavigationInfoNode&>(n).headlight = v.flag;
               if (c != nullptr) c->Owner().NavigationChanged(n);
             },
             [](const Node& n) { return FieldValue::Bool(static_cast<const NavigationInfoNode&>(n).headlight); }});
  table.Add({"avatarSize", T::kMFFloat, A::kExposedField, passOver, nullptr});
  table.Add({"speed", T::kSFFloat, A::kExposedField, passOver, nullptr});
  table.Add({"type", T::kMFString, A::kExposedField, passOver, nullptr});
  table.Add({"visibilityLimit", T::kSFFloat, A::kExposedField, passOver, nullptr});
  table.Add({"bindTime", T::kSFTime, A::kEventOut, nullptr, nullptr});
  table.Add({"isBound", T::kSFBool, A::kEventOut, nullptr, nullptr});
  return table;
}

}  // namespace

const FieldTable* VertexDataFields(NodeType type) {
  static const FieldTable coordinate =
      DataTable("point", {"", T::kMFVec3f, A::kExposedField, SetValues, Values<T::kMFVec3f>});
  static const FieldTable color = DataTable("color", {"", T::kMFColor, A::kExposedField, SetValues, Values<T::kMFColor>});
  static const FieldTable normal =
      DataTable("vector", {"", T::kMFVec3f, A::kExposedField, SetValues, Values<T::kMFVec3f>});
  static const FieldTable texCoord =
      DataTable("point", {"", T::kMFVec2f, A::kExposedField, SetValues, Values<T::kMFVec2f>});
  switch (type) {
    case kCoordinateType:
      return &coordinate;
    case kColorType:
      return &color;
    case kNormalType:
      return &normal;
    case kTextureCoordinateType:
      return &texCoord;
    default:
      return nullptr;
  }
}

const FieldTable& FaceSetFields() {
  static const FieldTable table = FaceSetTable();
  return table;
}

const FieldTable& ViewpointFields() {
  static const FieldTable table = ViewpointTable();
  return table;
}

const FieldTable& NavigationInfoFields() {
  static const FieldTable table = NavigationInfoTable();
  return table;
}

}  // namespace zov
