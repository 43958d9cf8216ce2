// Field tables of Shape, Appearance, Material and TextureTransform.
#include "scene/AppearanceNode.h"
#include "scene/MaterialNode.h"
#include "scene/ShapeNode.h"
#include "scene/TextureTransformNode.h"
#include "scene/runtime/AppearanceFieldTables.h"
#include "scene/runtime/ValueConversions.h"

namespace zov {

namespace {

using A = FieldAccess;
using T = FieldType;

MaterialNode& M(Node& n) { return static_cast<MaterialNode&>(n); }
const MaterialNode& M(const Node& n) { return static_cast<const MaterialNode&>(n); }
TextureTransformNode& X(Node& n) { return static_cast<TextureTransformNode&>(n); }
const TextureTransformNode& X(const Node& n) { return static_cast<const TextureTransformNode&>(n); }
AppearanceNode& Ap(Node& n) { return static_cast<AppearanceNode&>(n); }
const AppearanceNode& Ap(const Node& n) { return static_cast<const AppearanceNode&>(n); }

FieldValue Pair(const std::array<float, 2>& p) { return FieldValue::Floats(T::kSFVec2f, {p[0], p[1]}); }


FieldTable MaterialTable() {
  FieldTable table;
  table.Add({"ambientIntensity", T::kSFFloat, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { M(n).SetAmbientIntensity(At(v, 0)); },
             [](const Node& n) { return FieldValue::Float(M(n).ambientIntensity); }});
  table.Add({"diffuseColor", T::kSFColor, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { M(n).SetDiffuseColor(At(v, 0), At(v, 1), At(v, 2)); },
             [](const Node& n) {
               const auto& c = M(n).diffuseColor;
               return FieldValue::Floats(T::kSFColor, {c[0], c[1], c[2]});
             }});
  table.Add({"transparency", T::kSFFloat, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { M(n).SetTransparency(At(v, 0)); },
             [](const Node& n) { return FieldValue::Float(1.0f - M(n).diffuseColor[3]); }});
  table.Add({"emissiveColor", T::kSFColor, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { M(n).emissiveColor = ToVec3(v); },
             [](const Node& n) { return FromVec3(M(n).emissiveColor, T::kSFColor); }});
  table.Add({"shininess", T::kSFFloat, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { M(n).shininess = At(v, 0); },
             [](const Node& n) { return FieldValue::Float(M(n).shininess); }});
  table.Add({"specularColor", T::kSFColor, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { M(n).specularColor = ToVec3(v); },
             [](const Node& n) { return FromVec3(M(n).specularColor, T::kSFColor); }});
  return table;
}

FieldTable TextureTransformTable() {
  FieldTable table;
  table.Add({"center", T::kSFVec2f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { X(n).SetCenter(At(v, 0), At(v, 1)); },
             [](const Node& n) { return Pair(X(n).center); }});
  table.Add({"rotation", T::kSFFloat, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               X(n).rotation = static_cast<float>(At(v, 0) * kDegreesPerRadian);
               X(n).hasRotation = true;
             },
             [](const Node& n) { return FieldValue::Float(static_cast<float>(X(n).rotation / kDegreesPerRadian)); }});
  table.Add({"scale", T::kSFVec2f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               X(n).scale = {At(v, 0), At(v, 1)};
               X(n).hasScale = true;
             },
             [](const Node& n) { return Pair(X(n).scale); }});
  table.Add({"translation", T::kSFVec2f, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) { X(n).SetTranslation(At(v, 0), At(v, 1)); },
             [](const Node& n) { return Pair(X(n).translation); }});
  return table;
}

// A slot takes a node of the kinds it draws, or none; others are refused.
template <NodeType... Types>
bool Fits(const Node* node) {
  return node == nullptr || ((node->type == Types) || ...);
}

FieldTable AppearanceTable() {
  FieldTable table;
  table.Add({"material", T::kSFNode, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               Node* node = ToNode(v);
               if (!Fits<kMaterialType>(node)) return;
               Ap(n).material = node;
               Ap(n).hasMaterial = node != nullptr;
             },
             [](const Node& n) { return FieldValue::OneNode(Ap(n).hasMaterial ? Ap(n).material : nullptr); }});
  table.Add({"textureTransform", T::kSFNode, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               Node* node = ToNode(v);
               if (!Fits<kTextureTransformType>(node)) return;
               Ap(n).textureTransform = node;
               Ap(n).hasTextureTransform = node != nullptr;
             },
             [](const Node& n) {
               return FieldValue::OneNode(Ap(n).hasTextureTransform ? Ap(n).textureTransform : nullptr);
             }});
  table.Add({"texture", T::kSFNode, A::kExposedField,
             [](Node& n, const FieldValue& v, EventCascade*) {
               Node* node = ToNode(v);
               if (!Fits<kImageTextureType, kOtherTextureType>(node)) return;
               Ap(n).texture = node;
               Ap(n).hasTexture = node != nullptr;
             },
             [](const Node& n) { return FieldValue::OneNode(Ap(n).hasTexture ? Ap(n).texture : nullptr); }});
  return table;
}

// A Shape's slots are read, not changed: its geometry draws the appearance
// it was read with.
FieldTable ShapeTable() {
  FieldTable table;
  table.Add({"appearance", T::kSFNode, A::kExposedField, nullptr, [](const Node& n) {
               const auto& s = static_cast<const ShapeNode&>(n);
               return FieldValue::OneNode(s.hasAppearance ? s.appearance : nullptr);
             }});
  table.Add({"geometry", T::kSFNode, A::kExposedField, nullptr, [](const Node& n) {
               const auto& s = static_cast<const ShapeNode&>(n);
               return FieldValue::OneNode(s.hasGeometry ? s.geometry : nullptr);
             }});
  return table;
}

}  // namespace

const FieldTable& MaterialFields() {
  static const FieldTable table = MaterialTable();
  return table;
}

const FieldTable& TextureTransformFields() {
  static const FieldTable table = TextureTransformTable();
  return table;
}

const FieldTable& AppearanceFields() {
  static const FieldTable table = AppearanceTable();
  return table;
}

const FieldTable& ShapeFields() {
  static const FieldTable table = ShapeTable();
  return table;
}

}  // namespace zov
