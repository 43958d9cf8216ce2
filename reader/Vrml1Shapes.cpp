// VRML 1.0 shapes: each becomes one Shape (or one per part, where the parts
// of a primitive take materials of their own) with its appearance and
// geometry, placed where the state's shapes go.
#include <array>

#include "reader/DrawingBudget.h"
#include "reader/GroupingFields.h"
#include "reader/Model.h"
#include "reader/NodeReaders.h"
#include "reader/Vrml1Builder.h"
#include "scene/AppearanceNode.h"
#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/FontStyleNode.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"
#include "scene/TextNode.h"
#include "scene/VertexDataNode.h"

namespace zov {

namespace {

bool MaterialsPerPart(Vrml1Binding b) {
  return b == Vrml1Binding::kPerPart || b == Vrml1Binding::kPerPartIndexed || b == Vrml1Binding::kPerFace ||
         b == Vrml1Binding::kPerFaceIndexed;
}

// The corners of a cube of the given half sizes, and its faces in the order
// VRML 1.0 binds materials to them: front (+z), back, left, right, top,
// bottom; each wound counter-clockwise from outside, starting at the corner
// where the texture's lower left goes.
std::vector<float> CubeCorners(float x, float y, float z) {
  return {-x, -y, z, x, -y, z, x, y, z, -x, y, z, -x, -y, -z, x, -y, -z, x, y, -z, -x, y, -z};
}
constexpr std::array<std::array<std::int32_t, 4>, 6> kCubeFaces = {{
    {0, 1, 2, 3},  // front
    {5, 4, 7, 6},  // back
    {4, 0, 3, 7},  // left
    {1, 5, 6, 2},  // right
    {3, 2, 6, 7},  // top
    {4, 5, 1, 0},  // bottom
}};

// AsciiText's justification as the Text's major one.
std::string JustificationOf(std::string_view word) {
  if (word == "CENTER") return "MIDDLE";
  if (word == "RIGHT") return "END";
  return "BEGIN";
}

// The style of a FontStyle's bit mask (NONE, BOLD, ITALIC) as a Text's.
std::string StyleOf(const Vrml1Node* fontStyle) {
  const bool bold = fontStyle != nullptr && fontStyle->HasBit("style", "BOLD", false);
  const bool italic = fontStyle != nullptr && fontStyle->HasBit("style", "ITALIC", false);
  if (bold && italic) return "BOLDITALIC";
  if (bold) return "BOLD";
  return italic ? "ITALIC" : "PLAIN";
}

}  // namespace

void Vrml1Builder::BuildShape(Vrml1Node& node, Vrml1State& state) {
  const Vrml1Properties& p = state.properties;
  if (!state.shared) {
    for (Node* shape : MakeShapes(node, p, false)) Place(state, shape, false);
    return;
  }
  auto& built = builtShapes[&node];
  for (const auto& [properties, shapes] : built) {
    if (properties == p) {
      for (Node* shape : shapes) Place(state, shape, true);
      return;
    }
  }
  std::vector<Node*> shapes = MakeShapes(node, p, true);
  for (Node* shape : shapes) Place(state, shape, false);
  built.emplace_back(p, std::move(shapes));
}

std::vector<Node*> Vrml1Builder::MakeShapes(Vrml1Node& node, const Vrml1Properties& p, bool keep) {
  std::vector<Node*> shapes;
  switch (node.type) {
    case Vrml1Type::kIndexedFaceSet:
      shapes.push_back(MakeShape(MakeFaceSet(node, p, keep), AppearanceFor(p, 0)));
      break;
    case Vrml1Type::kIndexedLineSet:
      shapes.push_back(MakeShape(MakeLineSet(node, p, keep), AppearanceFor(p, 0)));
      break;
    case Vrml1Type::kPointSet:
      shapes.push_back(MakeShape(MakePointSet(node, p), AppearanceFor(p, 0)));
      break;
    case Vrml1Type::kCube:
      MakeCube(node, p, shapes);
      break;
    case Vrml1Type::kCone:
      MakeCone(node, p, shapes);
      break;
    case Vrml1Type::kCylinder:
      MakeCylinder(node, p, shapes);
      break;
    case Vrml1Type::kSphere:
      MakeSphere(node, p, shapes);
      break;
    case Vrml1Type::kAsciiText:
      shapes.push_back(MakeShape(MakeText(node, p), AppearanceFor(p, 0)));
      break;
    default:
      break;
  }
  return shapes;
}

ShapeNode* Vrml1Builder::MakeShape(Node* geometry, AppearanceNode* appearance) {
  ShapeNode* shape = model.CreateNode<ShapeNode>("");
  shape->geometry = static_cast<GeometryNode*>(geometry);
  shape->hasGeometry = true;
  shape->appearance = appearance;
  shape->hasAppearance = true;
  shape->geometry->SetAppearance(appearance);
  NoteShapeCount(model, shape, false);  // each traversal makes its own geometry
  return shape;
}

// A Cube with a material per face is a face set of six faces; otherwise a
// Box.
void Vrml1Builder::MakeCube(const Vrml1Node& node, const Vrml1Properties& p, std::vector<Node*>& shapes) {
  const float width = node.Number("width", 2.0f), height = node.Number("height", 2.0f),
              depth = node.Number("depth", 2.0f);
  const int count = MaterialCount(p.material);
  if (!MaterialsPerPart(p.materialBinding) || count <= 1) {
    BoxNode* box = model.CreateNode<BoxNode>("");
    box->SetSize(width, height, depth);
    shapes.push_back(MakeShape(box, AppearanceFor(p, 0)));
    return;
  }
  VertexDataNode* corners = model.CreateNode<VertexDataNode>("");
  corners->SetValues(CubeCorners(width / 2, height / 2, depth / 2));
  corners->type = kCoordinateType;
  VertexDataNode* unit = model.CreateNode<VertexDataNode>("");
  unit->SetValues(std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1});
  unit->type = kTextureCoordinateType;
  std::vector<std::int32_t> coordIndex, texCoordIndex, colorIndex;
  for (std::size_t face = 0; face < kCubeFaces.size(); ++face) {
    coordIndex.insert(coordIndex.end(), kCubeFaces[face].begin(), kCubeFaces[face].end());
    coordIndex.push_back(-1);
    texCoordIndex.insert(texCoordIndex.end(), {0, 1, 2, 3, -1});
    colorIndex.push_back(static_cast<std::int32_t>(face % static_cast<std::size_t>(count)));
  }
  IndexedFaceSetNode* set = model.CreateNode<IndexedFaceSetNode>("");
  set->SetCoord(*corners);
  set->SetCoordIndex(std::move(coordIndex));
  set->SetColor(*VertexDataFor(p.material, kColorType));
  set->colorPerVertex = false;
  set->SetColorIndex(std::move(colorIndex));
  set->SetTexCoord(*unit);
  set->SetTexCoordIndex(std::move(texCoordIndex));
  set->PrepareFaces();
  model.PrepareDrawing(*set);
  shapes.push_back(MakeShape(set, AppearanceFor(p, 0)));
}

// Cone and Cylinder are centred on the origin as the scene's are; their
// parts take materials in the order sides, bottom (Cone) and sides, top,
// bottom (Cylinder).
void Vrml1Builder::MakeCone(const Vrml1Node& node, const Vrml1Properties& p, std::vector<Node*>& shapes) {
  const float radius = node.Number("bottomRadius", 1.0f), height = node.Number("height", 2.0f);
  const bool perPart = MaterialsPerPart(p.materialBinding) && MaterialCount(p.material) > 1;
  const bool side = node.HasBit("parts", "SIDES", true), bottom = node.HasBit("parts", "BOTTOM", true);
  const auto part = [&](bool withSide, bool withBottom, int material) {
    ConeNode* cone = model.CreateNode<ConeNode>("");
    cone->bottomRadius = radius;
    cone->height = height;
    cone->side = withSide;
    cone->bottom = withBottom;
    cone->Build();
    shapes.push_back(MakeShape(cone, AppearanceFor(p, material)));
  };
  if (perPart) {
    if (side) part(true, false, 0);
    if (bottom) part(false, true, 1);
  } else if (side || bottom) {
    part(side, bottom, 0);
  }
}

void Vrml1Builder::MakeCylinder(const Vrml1Node& node, const Vrml1Properties& p, std::vector<Node*>& shapes) {
  const float radius = node.Number("radius", 1.0f), height = node.Number("height", 2.0f);
  const bool perPart = MaterialsPerPart(p.materialBinding) && MaterialCount(p.material) > 1;
  const bool side = node.HasBit("parts", "SIDES", true), top = node.HasBit("parts", "TOP", true),
             bottom = node.HasBit("parts", "BOTTOM", true);
  const auto part = [&](bool withSide, bool withTop, bool withBottom, int material) {
    CylinderNode* cylinder = model.CreateNode<CylinderNode>("");
    cylinder->radius = radius;
    cylinder->height = height;
    cylinder->side = withSide;
    cylinder->top = withTop;
    cylinder->bottom = withBottom;
    cylinder->Build();
    shapes.push_back(MakeShape(cylinder, AppearanceFor(p, material)));
  };
  if (perPart) {
    if (side) part(true, false, false, 0);
    if (top) part(false, true, false, 1);
    if (bottom) part(false, false, true, 2);
  } else if (side || top || bottom) {
    part(side, top, bottom, 0);
  }
}

// AsciiText is set as a Text: its strings from y = 0 down, `spacing` times
// the size apart, each at its width (0: its own), in the state's FontStyle
// (size 10, SERIF, no style when there is none).
Node* Vrml1Builder::MakeText(const Vrml1Node& node, const Vrml1Properties& p) {
  FontStyleNode* style = model.CreateNode<FontStyleNode>("");
  const Vrml1Node* font = p.fontStyle;
  style->size = font != nullptr ? font->Number("size", 10.0f) : 10.0f;
  style->family = {std::string(font != nullptr ? font->Word("family", "SERIF") : "SERIF")};
  style->style = StyleOf(font);
  style->spacing = node.Number("spacing", 1.0f);
  style->justify = {JustificationOf(node.Word("justification", "LEFT")), "FIRST"};
  TextNode* text = model.CreateNode<TextNode>("");
  if (const Vrml1Value* strings = node.Field("string")) text->strings = strings->words;
  if (const Vrml1Value* widths = node.Field("width")) text->length = widths->numbers;
  text->fontStyle = style;
  SetText(model, *text);
  return text;
}

void Vrml1Builder::MakeSphere(const Vrml1Node& node, const Vrml1Properties& p, std::vector<Node*>& shapes) {
  SphereNode* sphere = model.CreateNode<SphereNode>("");
  sphere->radius = node.Number("radius", 1.0f);
  sphere->Build();
  shapes.push_back(MakeShape(sphere, AppearanceFor(p, 0)));
}

}  // namespace zov
