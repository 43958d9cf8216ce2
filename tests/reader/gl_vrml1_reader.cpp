// The VRML 1.0 reader: material bindings made into colour lists, state and
// USE as VRML 1.0 traverses them, primitive sizes, cameras and included
// files, and damaged input (unknown nodes, wrong bindings, too few values,
// deep nesting, USE that doubles at every level).
#include <algorithm>
#include <vector>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "reader/ReaderBudgets.h"
#include "scene/AppearanceNode.h"
#include "scene/FontStyleNode.h"
#include "scene/IndexedLineSetNode.h"
#include "scene/LodNode.h"
#include "scene/MaterialNode.h"
#include "scene/SceneBounds.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"
#include "scene/TextNode.h"
#include "scene/ViewpointNode.h"

namespace zov {
namespace {

using Ints = std::vector<std::int32_t>;

class Vrml1ReaderTest : public GlTest {
 protected:
  Model& Load(const std::string& body) {
    WriteFile("welt.wrl", "#VRML V1.0 ascii\n" + body);
    model = std::make_unique<Model>("welt.wrl");
    return *model;
  }
  template <class T>
  std::vector<T*> Nodes(NodeType type) const {
    std::vector<T*> found;
    for (Node* node : model->Registry()) {
      if (node->type == type) found.push_back(static_cast<T*>(node));
    }
    return found;
  }
  int Count(NodeType type) const { return static_cast<int>(Nodes<Node>(type).size()); }
  Bounds BoundsOf(const std::string& body) {
    Load(body);
    return ComputeSceneBounds(model->Roots());
  }

  std::unique_ptr<Model> model;
};

TEST_F(Vrml1ReaderTest, MaterialBindingsBecomeColourLists) {
  struct Case {
    const char* binding;
    const char* indexField;
    bool perVertex;
    Ints colorIndex;
  };
  const Case cases[] = {
      {"PER_FACE", "", false, {0, 1, 2}},
      {"PER_PART", "", false, {0, 1, 2}},
      {"PER_FACE_INDEXED", "materialIndex [ 2, 0, 1 ]", false, {2, 0, 1}},
      {"PER_VERTEX", "", true, {0, 1, 2, -1, 0, 1, 2, -1, 0, 1, 2, -1}},
      {"PER_VERTEX_INDEXED", "materialIndex [ 1 1 1 -1 2 2 2 -1 0 0 0 -1 ]", true,
       {1, 1, 1, -1, 2, 2, 2, -1, 0, 0, 0, -1}},
      // Without materialIndex the vertices take the materials of their coordinates.
      {"PER_VERTEX_INDEXED", "", true, {0, 1, 2, -1, 0, 2, 0, -1, 1, 2, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    ResetForNextCase();
    Load(std::string("Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\nMaterialBinding { value ") + c.binding +
         " }\nCoordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }\n"
         "IndexedFaceSet { coordIndex [ 0 1 2 -1 0 2 3 -1 1 2 3 -1 ] " +
         c.indexField + " }\n");
    const auto sets = Nodes<IndexedFaceSetNode>(kIndexedFaceSetType);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(sets[0]->hasColor);
    EXPECT_EQ(sets[0]->colorPerVertex, c.perVertex);
    EXPECT_EQ(sets[0]->colorIndex, c.colorIndex);
  }
}

// Fewer materials than faces are cycled, as VRML 1.0 says, with one log
// line; a binding word the reader does not know is logged and DEFAULT taken.
TEST_F(Vrml1ReaderTest, TooFewMaterialsAreCycledAndWrongBindingsLogged) {
  Load("Material { diffuseColor [ 1 0 0, 0 0 1 ] }\nMaterialBinding { value PER_FACE_INDEXED }\n"
       "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
       "IndexedFaceSet { coordIndex [ 0 1 2 -1 0 1 2 -1 0 1 2 -1 ] materialIndex [ 1 7 ] }\n"
       "MaterialBinding { value PER_WHATEVER }\nIndexedFaceSet { coordIndex [ 0 1 2 -1 ] }\n");
  const auto sets = Nodes<IndexedFaceSetNode>(kIndexedFaceSetType);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0]->colorIndex, (Ints{1, 1, 0}));
  EXPECT_FALSE(sets[1]->hasColor);
  EXPECT_NE(LogText().find("Materialien wiederholt"), std::string::npos) << LogText();
  EXPECT_NE(LogText().find("unbekannte Bindung 'PER_WHATEVER'"), std::string::npos) << LogText();
}

// Normals by NormalBinding; missing ones are generated for their faces.
TEST_F(Vrml1ReaderTest, NormalBindingsChooseTheNormals) {
  Load("Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }\n"
       "Normal { vector [ 0 0 1, 0 0 -1 ] }\n"
       "NormalBinding { value PER_FACE }\nIndexedFaceSet { coordIndex [ 0 1 2 -1 1 3 2 -1 ] }\n"
       "NormalBinding { value DEFAULT }\nIndexedFaceSet { coordIndex [ 0 1 2 -1 ] normalIndex [ 1 1 1 -1 ] }\n"
       "NormalBinding { value PER_VERTEX }\nIndexedFaceSet { coordIndex [ 0 1 2 -1 ] }\n");
  const auto sets = Nodes<IndexedFaceSetNode>(kIndexedFaceSetType);
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_FALSE(sets[0]->normalPerVertex);
  EXPECT_EQ(sets[0]->normalIndex, (Ints{0, 1}));
  EXPECT_EQ(sets[1]->normalIndex, (Ints{1, 1, 1, -1}));
  EXPECT_EQ(sets[2]->normalIndex, (Ints{0, 1, 2, -1}));
  EXPECT_EQ(sets[2]->RegeneratedNormalFaceCount(), 1) << "the third normal is missing";
}

// A USE draws its node under the state where it stands: the same state
// places the Group built the first time once more; another Material builds
// the Separator again. A Group passes its state on to what follows it.
TEST_F(Vrml1ReaderTest, UseDrawsUnderTheStateWhereItStands) {
  Load("Separator { DEF Teil Separator { Translation { translation 1 0 0 } Cube { } } }\n"
       "Separator { Translation { translation 0 5 0 } USE Teil }\n"
       "Separator { Material { diffuseColor 1 0 0 } USE Teil }\n"
       "DEF Zustand Group { Material { diffuseColor 0 1 0 } }\n"
       "Separator { Material { diffuseColor 0 0 1 } USE Zustand Sphere { } }\n");
  EXPECT_EQ(Count(kBoxType), 2) << "one Box per Material";
  const auto spheres = Nodes<SphereNode>(kSphereType);
  ASSERT_EQ(spheres.size(), 1u);
  const auto* material = static_cast<const MaterialNode*>(
      static_cast<const AppearanceNode*>(spheres[0]->appearance)->material);
  EXPECT_EQ(material->diffuseColor[1], 1.0f) << "the Group's Material holds after the USE";
  const Bounds bounds = ComputeSceneBounds(model->Roots());
  EXPECT_FLOAT_EQ(bounds.max.y, 6.0f) << "the Group placed under the second Translation";
  EXPECT_FLOAT_EQ(bounds.max.x, 2.0f);
}

// VRML 1.0 sizes: Cube width, height, depth; Cone and Cylinder centred with
// their full height; Sphere radius; and the defaults.
TEST_F(Vrml1ReaderTest, PrimitivesTakeTheirVrml1Sizes) {
  struct Case {
    const char* node;
    Vec3f max;
  };
  const Case cases[] = {
      {"Cube { width 2 height 4 depth 6 }", {1, 2, 3}},
      {"Cube { }", {1, 1, 1}},
      {"Cone { bottomRadius 3 height 4 }", {3, 2, 3}},
      {"Cone { }", {1, 1, 1}},
      {"Cylinder { radius 2 height 6 parts (SIDES | TOP) }", {2, 3, 2}},
      {"Sphere { radius 3 }", {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    ResetForNextCase();
    const Bounds b = BoundsOf(std::string("Separator { ") + c.node + " }\n");
    EXPECT_NEAR(b.max.x, c.max.x, 0.01);
    EXPECT_NEAR(b.max.y, c.max.y, 0.01);
    EXPECT_NEAR(b.max.z, c.max.z, 0.01);
    EXPECT_NEAR(b.min.y, -c.max.y, 0.01) << "centred on the origin";
  }
}

// Switch draws the child whichChild names (-3: all); TransformSeparator
// keeps only the matrix; LOD becomes a LOD of one group per level; a camera
// becomes a Viewpoint.
TEST_F(Vrml1ReaderTest, SwitchLodTransformSeparatorAndCameras) {
  Load("Switch { whichChild 1 Cube { } Sphere { } Cone { } }\n"
       "Switch { whichChild -3 Cube { } Cube { } }\n"
       "Switch { Cube { } }\n"
       "TransformSeparator { Translation { translation 9 0 0 } Material { diffuseColor 1 0 0 } }\n"
       "LOD { range [ 10 ] Sphere { } Cube { } }\n"
       "PerspectiveCamera { position 1 2 3 heightAngle 0.5 }\n");
  EXPECT_EQ(Count(kSphereType), 2);
  EXPECT_EQ(Count(kConeType), 0);
  EXPECT_EQ(Count(kBoxType), 3);
  const auto lods = Nodes<LodNode>(kLodType);
  ASSERT_EQ(lods.size(), 1u);
  EXPECT_EQ(lods[0]->children.size(), 2u);
  EXPECT_EQ(lods[0]->range, (std::vector<float>{10}));
  const Bounds bounds = ComputeSceneBounds(model->Roots());
  EXPECT_LT(bounds.max.x, 2.0f) << "the Translation stayed inside the TransformSeparator";
  const auto shapes = Nodes<ShapeNode>(kShapeType);
  const auto* last = static_cast<const MaterialNode*>(
      static_cast<const AppearanceNode*>(shapes.back()->appearance)->material);
  EXPECT_EQ(last->diffuseColor[0], 1.0f) << "the Material did not";
  const auto cameras = Nodes<ViewpointNode>(kViewpointType);
  ASSERT_EQ(cameras.size(), 1u);
  EXPECT_EQ(cameras[0]->position.z, 3.0f);
  EXPECT_EQ(cameras[0]->fieldOfView, 0.5f);
}

// Nodes the reader does not know are read by their "fields" description;
// the shapes in them are drawn, and one that says it is a Separator is
// read as one. Values cut short leave the rest of the node readable.
TEST_F(Vrml1ReaderTest, UnknownNodesAndShortValuesArePassedOver) {
  Load("Separator {\n"
       "  Erweiterung { fields [ SFString text, MFVec3f punkte ] text \"} Cube { }\" punkte [ 1 2 3 ] Sphere { } }\n"
       "  Fremd { irgendwas { Cone { } } }\n"
       "  MeinSeparator { fields [ MFString isA ] isA [ \"Separator\" ] Cylinder { } }\n"
       "  Translation { translation 1 }\n"
       "  Cube { width 4 }\n"
       "}\n");
  EXPECT_EQ(Count(kBoxType), 1) << "nothing inside the string was read as a node";
  EXPECT_EQ(Count(kConeType), 1);
  EXPECT_EQ(Count(kCylinderType), 1);
  EXPECT_EQ(Count(kSphereType), 1);
  const Bounds bounds = ComputeSceneBounds(model->Roots());
  EXPECT_NEAR(bounds.max.x, 3.0f, 0.01) << "translation 1 0 0, width 4";
}

// AsciiText becomes a Text set in the state's FontStyle (VRML 1.0's
// defaults without one: size 10, SERIF, no style), with its own
// justification, spacing and widths.
TEST_F(Vrml1ReaderTest, AsciiTextTakesTheFontStyleOfTheState) {
  Load("Separator { FontStyle { size 2 family TYPEWRITER style (BOLD | ITALIC) }\n"
       "  AsciiText { string [ \"A\" \"BC\" ] justification RIGHT spacing 1.5 width [ 3, 0 ] } }\n"
       "AsciiText { string \"D\" }\n");
  const auto texts = Nodes<TextNode>(kTextType);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->strings, (std::vector<std::string>{"A", "BC"}));
  EXPECT_EQ(texts[0]->length, (std::vector<float>{3, 0}));
  EXPECT_GT(texts[0]->Mesh().glyphs, 0u);
  struct Expected {
    float size, spacing;
    const char *family, *style, *justify;
  };
  const Expected expected[] = {{2, 1.5f, "TYPEWRITER", "BOLDITALIC", "END"}, {10, 1, "SERIF", "PLAIN", "BEGIN"}};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const auto* style = static_cast<const FontStyleNode*>(texts[i]->fontStyle);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->size, expected[i].size);
    EXPECT_EQ(style->spacing, expected[i].spacing);
    EXPECT_EQ(style->family, (std::vector<std::string>{expected[i].family}));
    EXPECT_EQ(style->style, expected[i].style);
    EXPECT_EQ(style->justify, (std::vector<std::string>{expected[i].justify, "FIRST"}));
  }
}

// A WWWInline reads a VRML 2.0 or a VRML 1.0 file into the scene.
TEST_F(Vrml1ReaderTest, WwwInlineReadsBothVersions) {
  WriteFile("zwei.wrl", "#VRML V2.0 utf8\nShape { geometry Sphere { } }\n");
  WriteFile("eins.wrl", "#VRML V1.0 ascii\nCone { }\n");
  Load("Separator { WWWInline { name \"zwei.wrl\" } Translation { translation 3 0 0 } "
       "WWWInline { name \"eins.wrl\" } WWWInline { name \"http://example.org/x.wrl\" } }\n");
  EXPECT_EQ(Count(kSphereType), 1);
  EXPECT_EQ(Count(kConeType), 1);
  EXPECT_NE(LogText().find("nur lokale Dateien"), std::string::npos) << LogText();
}

// Hostile nesting: 100,000 Separators in each other are cut at the grouping
// depth; sharing that doubles at every level is built once per level and
// stops at the drawing budget.
TEST_F(Vrml1ReaderTest, DeepNestingAndDoublingUseAreBounded) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "Separator { ";
  deep += "Cube { }";
  for (int i = 0; i < 100000; ++i) deep += " }";
  Load(deep + "\n");
  EXPECT_NE(LogText().find("Verschachtelung tiefer als"), std::string::npos);
  model->Draw();

  ResetForNextCase();
  std::string doubling = "DEF G0 Group { Cube { } }\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string previous = "G" + std::to_string(i - 1);
    doubling += "DEF G" + std::to_string(i) + " Group { USE " + previous + " Translation { translation 1 0 0 } USE " +
                previous + " }\n";
  }
  Load(doubling);
  EXPECT_NE(LogText().find("USE: mehr als"), std::string::npos) << LogText();
  EXPECT_LT(model->NodeCount(), 1000);
}

}  // namespace
}  // namespace zov
