// VRML 1.0 lights. A light lights the shapes after it in its Separator,
// placed by the matrix where it stands. It becomes a scene light that lights
// the other children of its group (LightNode::lightsItsGroup), standing
// first in a Group made where it stands; the nodes after it go into that
// Group, so the light's scope ends where the Separator around it ends.
// Lights in a row share one Group. A light inside a TransformSeparator or
// inside a Group drawn again through USE lights only to the end of that
// node, as the Group it stands in ends there.
#include "reader/DrawingBudget.h"
#include "reader/Model.h"
#include "reader/NodeTable.h"
#include "reader/ReaderBudgets.h"
#include "reader/Vrml1Builder.h"
#include "scene/GroupingNode.h"
#include "scene/LightNodes.h"

namespace zov {

namespace {

Vec3f VectorOf(const Vrml1Node& node, std::string_view field, Vec3f fallback) {
  const Vrml1Value* value = node.Field(field);
  if (value == nullptr || value->numbers.size() < 3) return fallback;
  return {value->numbers[0], value->numbers[1], value->numbers[2]};
}

bool OnlyLights(const std::vector<Node*>& nodes) {
  for (const Node* node : nodes) {
    if (!IsLightType(node->type)) return false;
  }
  return true;
}

}  // namespace

// The light with VRML 1.0's defaults: PointLight and SpotLight stand at
// (0, 0, 1), and a SpotLight falls off by its dropOffRate.
Node* Vrml1Builder::MakeLight(const Vrml1Node& node) {
  LightNode* light = nullptr;
  if (node.type == Vrml1Type::kDirectionalLight) {
    auto* directional = model.CreateNode<DirectionalLightNode>("");
    directional->direction = VectorOf(node, "direction", {0.0f, 0.0f, -1.0f});
    light = directional;
  } else if (node.type == Vrml1Type::kPointLight) {
    auto* point = model.CreateNode<PointLightNode>("");
    point->location = VectorOf(node, "location", {0.0f, 0.0f, 1.0f});
    light = point;
  } else {
    auto* spot = model.CreateNode<SpotLightNode>("");
    spot->location = VectorOf(node, "location", {0.0f, 0.0f, 1.0f});
    spot->direction = VectorOf(node, "direction", {0.0f, 0.0f, -1.0f});
    spot->dropOffRate = node.Number("dropOffRate", 0.0f);
    spot->cutOffAngle = node.Number("cutOffAngle", 0.785398f);
    light = spot;
  }
  light->intensity = node.Number("intensity", 1.0f);
  light->color = VectorOf(node, "color", {1.0f, 1.0f, 1.0f});
  light->lightsItsGroup = true;
  return light;
}

void Vrml1Builder::PlaceLight(const Vrml1Node& node, Vrml1State& state) {
  if (node.Word("on", "TRUE") == "FALSE") return;
  // A Group this level of Separators opened for lights, holding nothing
  // else yet under the same matrix, takes one more: all it holds comes after.
  if (state.lightScope != nullptr && state.container == state.lightScope && !state.placed &&
      OnlyLights(state.lightScope->children)) {
    Place(state, MakeLight(node), false);
    return;
  }
  if (ChildLevel(state) > kMaxGroupingDepth) {
    ReportGroupingDepth(model);
    return;
  }
  GroupNode* scope = model.CreateNode<GroupNode>("");
  Vrml1State inner = Inside(state, scope);
  unnoted.push_back(scope);
  inner.lightScope = scope;
  Place(inner, MakeLight(node), false);
  state = inner;
}

}  // namespace zov
