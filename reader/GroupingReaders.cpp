// Readers of the grouping structure: Group, Transform, Shape and children
// lists with DEF, USE and WorldInfo.
#include "reader/BodyLoop.h"
#include "scene/ShapeNode.h"
#include "scene/TransformNode.h"

namespace zov {

namespace {

// Nesting deeper than this is not followed: the Group or Transform keyword is
// passed over, so a hostile file cannot exhaust the stack.
constexpr int kMaxNestingLevel = 200;
constexpr double kDegreesPerRadian = 57.29577951308232;

void Attach(Model& model, int level, GroupingNode* parent, Node* node) {
  if (level == 0) {
    model.AddRoot(node);
  } else {
    parent->AddChildren(node);
  }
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
    model.ReadChildren(level, node);
  }
}

void SkipWorldInfo(Model& model) {
  while (!model.TokenIs("}") && !model.AtEnd()) model.ReadToken();
}

}  // namespace

void Model::ReadGroup(int level, GroupingNode* parent, const std::string& name) {
  GroupNode* node = CreateNode<GroupNode>(name);
  Attach(*this, level, parent, node);
  BodyScope scope(*this, node);
  // The Group looks at "children" before it tests for the end of its body.
  int depth = 0;
  while (!AtEnd()) {
    ReadToken();
    TrackBraces(stream, depth);
    if (TokenIs("children")) ReadChildren(level, node);
    if (depth <= 0) return;
  }
}

void Model::ReadTransform(int level, GroupingNode* parent, const std::string& name) {
  TransformNode* node = CreateNode<TransformNode>(name);
  Attach(*this, level, parent, node);
  BodyScope scope(*this, node);
  ReadBody(*this, nullptr, [&] { ReadTransformField(*this, level, node); });
}

void Model::ReadShape(GroupingNode* parent, const std::string& name) {
  ShapeNode* shape = CreateNode<ShapeNode>(name);
  parent->AddChildren(shape);
  BodyScope scope(*this, shape);
  std::string nameBuffer;
  ReadBody(*this, &nameBuffer, [&] {
    if (TokenIs("appearance")) {
      ReadAppearanceField(shape, nameBuffer);
    } else if (TokenIs("geometry")) {
      ReadGeometryField(shape, nameBuffer);
    }
  });
  if (shape->hasAppearance && shape->hasGeometry) shape->geometry->SetAppearance(shape->appearance);
}

void Model::ReadChildren(int level, GroupingNode* parent) {
  int depth = 0;
  bool ended = false;
  std::string nameBuffer;
  while (!AtEnd() && !ended) {
    ReadToken();
    TrackBrackets(stream, depth);
    nameBuffer = MakeInstanceName();
    ended = depth <= 0;
    const NodeValue value = TakeNodeValue(*this, nameBuffer);
    if (value.isUse) {
      if (value.used != nullptr) parent->AddChildren(value.used);
      continue;
    }
    const bool deeper = level + 1 <= kMaxNestingLevel;
    if (TokenIs("Shape")) {
      ReadShape(parent, nameBuffer);
    } else if (TokenIs("Group") && deeper) {
      ReadGroup(level + 1, parent, nameBuffer);
    } else if (TokenIs("Transform") && deeper) {
      ReadTransform(level + 1, parent, nameBuffer);
    } else if (TokenIs("WorldInfo")) {
      SkipWorldInfo(*this);
    }
  }
}

}  // namespace zov
