// Readers of the primitive geometries Box, Cone, Cylinder and Sphere.
//
// Unlike the other node readers they do not use the body loop: they count no
// braces and skip no comments, so the words of a comment inside a primitive
// body are read as tokens like any others. Box and Sphere read one field that
// must stand first in the body; Cone and Cylinder read theirs in any order
// and as often as they come, up to the first token that is exactly "}".
#include "reader/Model.h"
#include "reader/TokenRules.h"
#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"

namespace zov {

namespace {

template <class T>
T* CreateGeometry(Model& model, ShapeNode* shape, const std::string& name) {
  T* node = model.CreateNode<T>(name);
  shape->geometry = node;
  shape->hasGeometry = true;
  return node;
}

// Reads the body's first token. "{}" is an empty body; any other token is
// taken as the opening brace without being looked at.
bool OpenBody(Model& model) {
  model.ReadToken();
  return !model.TokenIs("{}");
}

// Passes over tokens up to one that begins with "}", starting with the token
// in hand.
void SkipToClosingBrace(Model& model) {
  while (model.Stream().FirstChar() != '}' && !model.AtEnd()) model.ReadToken();
}

float ReadNumber(Model& model, float value) {
  model.ReadToken();
  ParseNumber(model.Stream().Token(), value);
  return value;
}

// Only the token "FALSE" clears a switch.
void ReadSwitch(Model& model, bool& value) {
  model.ReadToken();
  if (model.TokenIs("FALSE")) value = false;
}

// Up to three components; a token that begins with "}" ends the size early,
// and a size cut short is not applied. A component that is not a number
// keeps the default 2.
void ReadBoxSize(Model& model, BoxNode* box) {
  float size[3] = {2.0f, 2.0f, 2.0f};
  int count = 0;
  while (count < 3 && !model.AtEnd()) {
    model.ReadToken();
    if (model.Stream().FirstChar() == '}') break;
    ParseNumber(model.Stream().Token(), size[count]);
    ++count;
  }
  if (count == 3) box->SetSize(size[0], size[1], size[2]);
}

void ReadConeField(Model& model, ConeNode* cone) {
  if (model.TokenIs("bottomRadius")) {
    cone->bottomRadius = ReadNumber(model, cone->bottomRadius);
    cone->Build();
  } else if (model.TokenIs("height")) {
    cone->height = ReadNumber(model, cone->height);
    cone->Build();
  } else if (model.TokenIs("side")) {
    ReadSwitch(model, cone->side);
  } else if (model.TokenIs("bottom")) {
    ReadSwitch(model, cone->bottom);
  }
}

void ReadCylinderField(Model& model, CylinderNode* cylinder) {
  if (model.TokenIs("radius")) {
    cylinder->radius = ReadNumber(model, cylinder->radius);
    cylinder->Build();
  } else if (model.TokenIs("height")) {
    cylinder->height = ReadNumber(model, cylinder->height);
    cylinder->Build();
  } else if (model.TokenIs("side")) {
    ReadSwitch(model, cylinder->side);
  } else if (model.TokenIs("top")) {
    ReadSwitch(model, cylinder->top);
  } else if (model.TokenIs("bottom")) {
    ReadSwitch(model, cylinder->bottom);
  }
}

// Reads fields up to the first token that is exactly "}".
template <class ReadField>
void ReadFieldsToBrace(Model& model, ReadField readField) {
  while (!model.AtEnd()) {
    model.ReadToken();
    if (model.TokenIs("}")) return;
    readField();
  }
}

}  // namespace

void Model::ReadBox(ShapeNode* shape, const std::string& name) {
  BoxNode* box = CreateGeometry<BoxNode>(*this, shape, name);
  BodyScope scope(*this, box);
  if (!OpenBody(*this)) return;
  ReadToken();
  if (TokenIs("size")) ReadBoxSize(*this, box);
  SkipToClosingBrace(*this);
}

void Model::ReadCone(ShapeNode* shape, const std::string& name) {
  ConeNode* cone = CreateGeometry<ConeNode>(*this, shape, name);
  BodyScope scope(*this, cone);
  if (!OpenBody(*this)) return;
  ReadFieldsToBrace(*this, [&] { ReadConeField(*this, cone); });
}

void Model::ReadCylinder(ShapeNode* shape, const std::string& name) {
  CylinderNode* cylinder = CreateGeometry<CylinderNode>(*this, shape, name);
  BodyScope scope(*this, cylinder);
  if (!OpenBody(*this)) return;
  ReadFieldsToBrace(*this, [&] { ReadCylinderField(*this, cylinder); });
}

void Model::ReadSphere(ShapeNode* shape, const std::string& name) {
  SphereNode* sphere = CreateGeometry<SphereNode>(*this, shape, name);
  BodyScope scope(*this, sphere);
  if (!OpenBody(*this)) return;
  if (!AtEnd()) {
    ReadToken();
    if (TokenIs("radius")) {
      sphere->radius = ReadNumber(*this, sphere->radius);
      sphere->Build();
    }
  }
  SkipToClosingBrace(*this);
}

}  // namespace zov
