// Readers of the primitive geometries Box, Cone, Cylinder and Sphere.
//
// Unlike the other node readers they do not use the body loop: they count no
// braces (comments are white space to them as to every reader, since the
// token stream never hands one over). Box and Sphere read one field that
// must stand first in the body; Cone and Cylinder read theirs in any order
// and as often as they come, up to the first token that is exactly "}".
#include <cmath>

#include "reader/DrawingBudget.h"
#include "reader/Model.h"
#include "reader/NodeReaders.h"
#include "reader/TokenRules.h"
#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/SphereNode.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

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
  ReadValueToken(model.Stream());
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
    ReadValueToken(model.Stream());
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

bool Finite(float value) { return std::isfinite(value); }
bool Finite(const Vec3f& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// A primitive whose size is infinite or undefined (a number too large to
// hold, or "nan") is not drawn: it logs once here, and the Shape leaves it
// out.
// Its triangles are held in the model's account, which may refuse them.
template <class Primitive>
Primitive* Checked(Model& model, Primitive* node, const char* what) {
  if (!HasFiniteSize(node)) {
    FormatMessage("Dieses Modell (%s): %s mit unendlicher oder ungueltiger Groesse wird nicht gezeichnet.",
                  model.Path().c_str(), what);
    LogLine();
    model.Account().LeaveOut(node);
    return node;
  }
  HoldGeometry(model, node);
  return node;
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

bool HasFiniteSize(const Node* geometry) {
  switch (geometry->type) {
    case kBoxType: {
      const auto& corners = static_cast<const BoxNode*>(geometry)->corners;
      return Finite(corners[0]) && Finite(corners[6]);
    }
    case kConeType: {
      const auto* cone = static_cast<const ConeNode*>(geometry);
      return Finite(cone->bottomRadius) && Finite(cone->height);
    }
    case kCylinderType: {
      const auto* cylinder = static_cast<const CylinderNode*>(geometry);
      return Finite(cylinder->radius) && Finite(cylinder->height);
    }
    case kSphereType:
      return Finite(static_cast<const SphereNode*>(geometry)->radius);
    default:
      return true;
  }
}

Node* ReadBox(Model& model, const std::string& name, int) {
  BoxNode* box = model.CreateNode<BoxNode>(name, model.oldGeometry);
  Model::BodyScope scope(model, box);
  if (!OpenBody(model)) return box;
  model.ReadToken();
  if (model.TokenIs("size")) ReadBoxSize(model, box);
  SkipToClosingBrace(model);
  return Checked(model, box, "Box");
}

Node* ReadCone(Model& model, const std::string& name, int) {
  ConeNode* cone = model.CreateNode<ConeNode>(name, model.oldGeometry);
  Model::BodyScope scope(model, cone);
  if (OpenBody(model)) ReadFieldsToBrace(model, [&] { ReadConeField(model, cone); });
  return Checked(model, cone, "Cone");
}

Node* ReadCylinder(Model& model, const std::string& name, int) {
  CylinderNode* cylinder = model.CreateNode<CylinderNode>(name, model.oldGeometry);
  Model::BodyScope scope(model, cylinder);
  if (OpenBody(model)) ReadFieldsToBrace(model, [&] { ReadCylinderField(model, cylinder); });
  return Checked(model, cylinder, "Cylinder");
}

Node* ReadSphere(Model& model, const std::string& name, int) {
  SphereNode* sphere = model.CreateNode<SphereNode>(name, model.oldGeometry);
  Model::BodyScope scope(model, sphere);
  if (!OpenBody(model)) return sphere;
  if (!model.AtEnd()) {
    model.ReadToken();
    if (model.TokenIs("radius")) {
      sphere->radius = ReadNumber(model, sphere->radius);
      sphere->Build();
    }
  }
  SkipToClosingBrace(model);
  return Checked(model, sphere, "Sphere");
}

}  // namespace zov
