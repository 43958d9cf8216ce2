// PROTO and EXTERNPROTO: instances with IS fields and defaults, each its
// own copy of the body; prototypes used as Material and geometry and inside
// other prototypes; definitions from another file; and prototypes that make
// themselves or double at every level, stopped by the budgets.
#include <sys/stat.h>

#include <vector>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/AppearanceNode.h"
#include "scene/BoxNode.h"
#include "scene/MaterialNode.h"
#include "scene/ShapeNode.h"
#include "scene/TransformNode.h"

namespace zov {
namespace {

// The colour defaults to red and the size to 2 2 2. The eventIn has no IS, so a value given for it
// has nowhere to go. The body's root is a Transform, so each instance appears in the scene as a
// Transform that RootTransform can find.
const char* const kBoxProto =
    "PROTO Kiste [\n"
    "  field SFColor farbe 1 0 0\n"
    "  exposedField SFVec3f ort 0 0 0\n"
    "  field SFVec3f groesse 2 2 2\n"
    "  eventIn SFBool umschalten\n"
    "] {\n"
    "  Transform { translation IS ort children Shape {\n"
    "    appearance Appearance { material Material { diffuseColor IS farbe } }\n"
    "    geometry Box { size IS groesse } } }\n"
    "}\n";

// Each test loads a VRML 2.0 text, then inspects the roots through unchecked casts after asserting
// types or counts.
class ProtoReaderTest : public GlTest {
 protected:
  // Writes the header plus the body to m.wrl and replaces any earlier model. The returned
  // reference and any node pointers taken from it stay valid only until the next Load.
  Model& Load(const std::string& body) {
    WriteFile("m.wrl", "#VRML V2.0 utf8\n" + body);
    model = std::make_unique<Model>("m.wrl");
    return *model;
  }
  // Returns null, rather than failing, for an index past the roots or a root of another type, so
  // callers can ASSERT_TRUE on the result.
  const TransformNode* RootTransform(std::size_t i) const {
    if (i >= model->Roots().size() || model->Roots()[i]->type != kTransformType) return nullptr;
    return static_cast<const TransformNode*>(model->Roots()[i]);
  }
  // Looks only at the first child. A null group, an empty group or a first child that is not a
  // Shape all give null.
  static const ShapeNode* FirstShape(const GroupingNode* group) {
    if (group == nullptr || group->childCount < 1 || group->children[0]->type != kShapeType) return nullptr;
    return static_cast<const ShapeNode*>(group->children[0]);
  }
  // Casts without checking, so the Shape must have an Appearance whose material is a Material
  // node. The result carries the alpha as a fourth value.
  static std::array<float, 4> Colour(const ShapeNode* shape) {
    const auto* appearance = static_cast<const AppearanceNode*>(shape->appearance);
    return static_cast<const MaterialNode*>(appearance->material)->diffuseColor;
  }
  // Held by the fixture so the nodes behind raw pointers outlive the helper calls.
  std::unique_ptr<Model> model;
};

TEST_F(ProtoReaderTest, InstancesTakeTheirFieldsOrTheDefaults) {
  // Four roots: one instance taking every default, one setting all three fields plus the eventIn,
  // one with a DEF name, and a Transform that USEs it.
  Load(std::string(kBoxProto) +
       "Kiste { }\n"
       "Kiste { farbe 0 1 0 ort 3 0 0 umschalten TRUE }\n"
       "DEF Dritte Kiste { ort -3 0 0 groesse 1 4 1 }\n"
       "Transform { children USE Dritte }\n");
  ASSERT_EQ(model->Roots().size(), 4u);
  const TransformNode* first = RootTransform(0);
  const TransformNode* second = RootTransform(1);
  const TransformNode* third = RootTransform(2);
  ASSERT_TRUE(first && second && third);
  // The first instance gives no ort, so the default 0 0 0 applies.
  EXPECT_EQ(first->translation.x, 0);
  EXPECT_EQ(second->translation.x, 3);
  EXPECT_EQ(third->translation.x, -3);
  // The DEF name lands on the instance's root Transform.
  EXPECT_EQ(third->name, "Dritte");
  EXPECT_EQ(static_cast<const GroupingNode*>(model->Roots()[3])->children[0], third)
      << "USE finds the instance";
  const ShapeNode* shapes[] = {FirstShape(first), FirstShape(second), FirstShape(third)};
  for (const ShapeNode* s : shapes) ASSERT_TRUE(s && s->hasAppearance && s->hasGeometry);
  EXPECT_EQ(Colour(shapes[0]), (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_EQ(Colour(shapes[1]), (std::array<float, 4>{0, 1, 0, 1}));
  // The third instance sets no farbe, so it keeps the default red.
  EXPECT_EQ(Colour(shapes[2]), (std::array<float, 4>{1, 0, 0, 1}));
  // Both instances take the default Box, yet each gets its own geometry node.
  EXPECT_NE(shapes[0]->geometry, shapes[2]->geometry) << "every instance has its own nodes";
  const auto* tall = static_cast<const BoxNode*>(shapes[2]->geometry);
  // Corners 0 and 7 differ in y by the height, which is 4 from groesse 1 4 1 rather than the
  // default 2.
  EXPECT_FLOAT_EQ(tall->corners[7].y - tall->corners[0].y, 4.0f);
}

TEST_F(ProtoReaderTest, NestedPrototypesAndPrototypesAsMaterialAndGeometry) {
  // Paar passes its c through IS to two nested Kiste instances. Gelb's body is a Material and
  // Platte's is a Box, so they stand in the material and geometry slots.
  Load(std::string(kBoxProto) +
       "PROTO Paar [ field SFColor c 0 0 1 ] {\n"
       "  Group { children [ Kiste { farbe IS c ort -1 0 0 } Kiste { farbe IS c ort 1 0 0 } ] }\n"
       "}\n"
       "PROTO Gelb [ ] { Material { diffuseColor 1 1 0 } }\n"
       "PROTO Platte [ field SFVec3f masse 4 0.5 4 ] { Box { size IS masse } }\n"
       "Paar { c 0 1 1 }\n"
       "Transform { children Shape { appearance Appearance { material Gelb { } } geometry Platte { } } }\n");
  ASSERT_EQ(model->Roots().size(), 2u);
  const auto* pair = static_cast<const GroupingNode*>(model->Roots()[0]);
  // Paar's root is its body's Group, whose two children are the Kiste Transforms.
  ASSERT_EQ(pair->type, kGroupType);
  ASSERT_EQ(pair->childCount, 2);
  const auto* right = static_cast<const TransformNode*>(pair->children[1]);
  EXPECT_EQ(right->translation.x, 1);
  // The value c 0 1 1 flows from Paar into Kiste's farbe and on to the Material.
  EXPECT_EQ(Colour(FirstShape(right)), (std::array<float, 4>{0, 1, 1, 1}));
  // Platte with no field values takes its default masse.
  const ShapeNode* plate = FirstShape(RootTransform(1));
  ASSERT_TRUE(plate && plate->hasGeometry && plate->geometry->type == kBoxType);
  EXPECT_EQ(Colour(plate), (std::array<float, 4>{1, 1, 0, 1}));
}

TEST_F(ProtoReaderTest, ExternProtoReadsTheNamedPrototypeOfItsFile) {
  // The directory is relative to the working directory, matching the paths in the EXTERNPROTO urls
  // below.
  mkdir("bib", 0755);
  // Besides the two PROTOs, the library holds a Shape that must not join the loading scene.
  WriteFile("bib/teile.wrl",
            "#VRML V2.0 utf8\n"
            "PROTO Erste [ field SFFloat r 1 ] { Sphere { radius IS r } }\n"
            "PROTO Zweite [ field SFVec3f s 1 2 3 ] { Box { size IS s } }\n"
            "Shape { geometry Cone { } }\n");
  // Klotz lists a remote url before the local one, and both name Zweite after #. Ball's url names
  // no PROTO and is expected to yield Erste's Sphere. Fehlt has only a remote url.
  Load(
      "EXTERNPROTO Klotz [ field SFVec3f s ] [ \"https://example.org/t.wrl#Zweite\" \"bib/teile.wrl#Zweite\" "
      "]\n"
      "EXTERNPROTO Ball [ field SFFloat r ] \"bib/teile.wrl\"\n"
      "EXTERNPROTO Fehlt [ ] \"http://example.org/fehlt.wrl\"\n"
      "Shape { geometry Klotz { } }\n"
      "Shape { geometry Ball { r 2 } }\n"
      "Shape { geometry Fehlt { } }\n");
  ASSERT_EQ(model->Roots().size(), 3u) << "the cone of the library file is not part of the scene";
  const auto* block = static_cast<const ShapeNode*>(model->Roots()[0]);
  ASSERT_TRUE(block->hasGeometry);
  EXPECT_EQ(block->geometry->type, kBoxType);
  const auto* ball = static_cast<const ShapeNode*>(model->Roots()[1]);
  ASSERT_TRUE(ball->hasGeometry);
  EXPECT_EQ(ball->geometry->type, kSphereType);
  // An EXTERNPROTO with no readable file leaves its Shape without geometry and writes a log line.
  EXPECT_FALSE(static_cast<const ShapeNode*>(model->Roots()[2])->hasGeometry);
  EXPECT_NE(LogText().find("EXTERNPROTO 'Fehlt': keine lesbare lokale Datei"), std::string::npos)
      << LogText();
}

TEST_F(ProtoReaderTest, CompressedLibraryFile) {
  // A gzip-compressed library with the .wrz ending, named with a #Platte fragment.
  WriteGzipFile("teile.wrz", "#VRML V2.0 utf8\nPROTO Platte [ field SFVec3f s 1 2 3 ] { Box { size IS s } }\n");
  Load("EXTERNPROTO Platte [ field SFVec3f s ] \"teile.wrz#Platte\"\nShape { geometry Platte { } }\n");
  ASSERT_EQ(model->Roots().size(), 1u);
  const auto* shape = static_cast<const ShapeNode*>(model->Roots()[0]);
  ASSERT_TRUE(shape->hasGeometry);
  EXPECT_EQ(shape->geometry->type, kBoxType);
}

// The geometry types of the Shapes below a node, depth first.
void CollectShapes(const Node* node, std::vector<NodeType>& found) {
  // Accepting null lets callers pass the first root of a scene that may have none.
  if (node == nullptr) return;
  if (node->type == kShapeType) {
    const auto* shape = static_cast<const ShapeNode*>(node);
    // A Shape without geometry is recorded as kShapeType, so it still shows in the list.
    found.push_back(shape->hasGeometry ? shape->geometry->type : kShapeType);
  } else if (const auto* group = dynamic_cast<const GroupingNode*>(node)) {
    for (const Node* child : group->children) CollectShapes(child, found);
  }
}

// Joints nested in each other's field values, as H-Anim figures and robots
// are written: every instance is made, deeper than instances may nest in
// bodies, and names DEF'd in the values belong to the file.
TEST_F(ProtoReaderTest, InstancesInFieldValuesOfTheirOwnPrototypeAreOrdinary) {
  // Joint and Segment pass their children field straight into their body by IS. Humanoid places
  // only humanoidBody in its body, so the joints field is not drawn.
  const std::string joints =
      "PROTO Joint [ exposedField SFVec3f translation 0 0 0 exposedField MFNode children [ ] ] {\n"
      "  Transform { translation IS translation children IS children } }\n"
      "PROTO Segment [ exposedField MFNode children [ ] ] { Group { children IS children } }\n"
      "PROTO Humanoid [ exposedField MFNode humanoidBody [ ] exposedField MFNode joints [ ] ] {\n"
      "  Transform { children [ Group { children IS humanoidBody } ] } }\n";
  // Knie is DEF'd inside Huefte's children value, which itself lies inside Figur's humanoidBody.
  // Both names are USEd again in joints and at file level.
  Load(joints +
       "DEF Figur Humanoid { humanoidBody [ DEF Huefte Joint { translation 1 0 0 children [\n"
       "    Segment { children Shape { geometry Box { } } }\n"
       "    DEF Knie Joint { translation 0 -1 0 children [ Segment { children Shape { geometry Sphere { } } }\n"
       "      Joint { children Shape { geometry Cone { } } } ] } ] } ]\n"
       "  joints [ USE Huefte USE Knie ] }\n"
       "Transform { children USE Knie }\n");
  ASSERT_EQ(model->Roots().size(), 2u);
  std::vector<NodeType> shapes;
  CollectShapes(model->Roots()[0], shapes);
  // Each Shape is found once: the USEs in joints add nothing, because the body does not draw that
  // field.
  EXPECT_EQ(shapes, (std::vector<NodeType>{kBoxType, kSphereType, kConeType}));
  // The file-level USE Knie resolves to the node DEF'd deep inside Figur's field values.
  const auto* knee = static_cast<const GroupingNode*>(model->Roots()[1])->children[0];
  ASSERT_EQ(knee->type, kTransformType);
  EXPECT_EQ(knee->name, "Knie");
  EXPECT_EQ(static_cast<const TransformNode*>(knee)->translation.y, -1);
  // A Joint inside a Joint's field value is not treated as the prototype making itself.
  EXPECT_EQ(LogText().find("erzeugt sich selbst"), std::string::npos) << LogText();

  // Clears the log and the files so the second load is checked alone.
  ResetForNextCase();
  std::string chain = "Shape { geometry Box { } }";
  // Built from the inside out: after the loop the Box is wrapped in 60 Joints, each in the
  // children value of the next.
  for (int i = 0; i < 60; ++i) chain = "Joint { translation 0 1 0 children [ " + chain + " ] }";
  Load(joints + chain + "\n");
  shapes.clear();
  CollectShapes(model->Roots().empty() ? nullptr : model->Roots()[0], shapes);
  // All 60 levels are made, so the single Box is reached.
  EXPECT_EQ(shapes, std::vector<NodeType>{kBoxType}) << LogText();
}

// A PROTO may stand among a node's fields; it is known in its file from
// there on. One defined in a body, and the DEF names of a body, are the
// body's own.
TEST_F(ProtoReaderTest, PrototypesAmongFieldsAndTheScopesOfBodies) {
  // Rot is defined among the Transform's fields. Innen is defined inside Aussen's body. Lokal is
  // DEF'd both in that body and at file level.
  Load("Transform { PROTO Rot [ ] { Material { diffuseColor 1 0 0 } }\n"
       "  children Shape { appearance Appearance { material Rot { } } geometry Box { } } }\n"
       "PROTO Aussen [ ] { Group { children [\n"
       "    PROTO Innen [ ] { Shape { geometry Sphere { } } }\n"
       "    Innen { } DEF Lokal Shape { geometry Cone { } } ] } }\n"
       "DEF Lokal Shape { geometry Box { } }\n"
       "Aussen { }\n"
       "Group { children [ Innen { } USE Lokal ] }\n"
       "Shape { appearance Appearance { material Rot { } } }\n");
  // The roots are the Transform, the file's Lokal Shape, the Aussen instance, the Group and the
  // last Shape.
  ASSERT_EQ(model->Roots().size(), 5u);
  const ShapeNode* red = FirstShape(RootTransform(0));
  ASSERT_TRUE(red && red->hasAppearance);
  EXPECT_EQ(Colour(red), (std::array<float, 4>{1, 0, 0, 1}));
  std::vector<NodeType> shapes;
  CollectShapes(model->Roots()[2], shapes);
  // Aussen's instance draws Innen's Sphere and the body's own Lokal Cone.
  EXPECT_EQ(shapes, (std::vector<NodeType>{kSphereType, kConeType}));
  const auto* outside = static_cast<const GroupingNode*>(model->Roots()[3]);
  ASSERT_EQ(outside->childCount, 1) << "Innen is unknown outside its body";
  // The outer USE Lokal resolves to root 1, the file-level Box Shape, not the body's Cone.
  EXPECT_EQ(outside->children[0], model->Roots()[1]) << "USE finds the file's own Lokal";
  const auto* later = static_cast<const ShapeNode*>(model->Roots()[4]);
  ASSERT_TRUE(later->hasAppearance);
  // Rot, defined inside the first Transform's fields, is still known at the last line.
  EXPECT_EQ(Colour(later), (std::array<float, 4>{1, 0, 0, 1}));
}

TEST_F(ProtoReaderTest, SelfMakingAndDoublingPrototypesStopWithALogLine) {
  // Every instance is made without the self-instance; the line comes once.
  Load(
      "PROTO Selbst [ ] { Group { children [ Shape { geometry Box { } } Selbst { } ] } }\n"
      "PROTO Vorgabe [ field MFNode c [ Vorgabe { } Shape { geometry Cone { } } ] ] {\n"
      "  Group { children IS c } }\n"
      "Selbst { } Selbst { } Selbst { } Vorgabe { }\n");
  // All four instances are roots despite their self-references.
  ASSERT_EQ(model->Roots().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    std::vector<NodeType> shapes;
    CollectShapes(model->Roots()[i], shapes);
    // The Selbst instances keep only their Box. Vorgabe's default c loses its inner Vorgabe and
    // keeps the Cone.
    EXPECT_EQ(shapes, std::vector<NodeType>{i < 3 ? kBoxType : kConeType}) << i;
  }
  const std::string log = LogText();
  const std::size_t self = log.find("PROTO 'Selbst' erzeugt sich selbst");
  EXPECT_NE(self, std::string::npos) << log;
  // Searching past the first hit finds no second Selbst line, though there are three instances.
  EXPECT_EQ(log.find("PROTO 'Selbst' erzeugt", self + 1), std::string::npos) << "once per prototype";
  EXPECT_NE(log.find("PROTO 'Vorgabe' erzeugt sich selbst"), std::string::npos) << log;

  ResetForNextCase();
  // Each P_i holds two P_(i-1), so the Box count doubles per level: P1 has 2, P10 has 1024, and a
  // full P40 would have 2^40.
  std::string doubling = "PROTO P0 [ ] { Shape { geometry Box { } } }\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string inner = "P" + std::to_string(i - 1);
    doubling += "PROTO P" + std::to_string(i) + " [ ] { Group { children [ " + inner + " { } " + inner +
                " { } ] } }\n";
  }
  // A single P40 instance is enough to run into the instance budget.
  Load(doubling + "P40 { }\n");
  ASSERT_EQ(model->Roots().size(), 1u);
  // The log line reports the instance budget being exceeded.
  EXPECT_NE(LogText().find("PROTO: mehr als 100000 Instanzen"), std::string::npos) << LogText();
  // The node count stays far below a full expansion.
  EXPECT_LT(model->OwnedNodeCount(), 400000);
}

}  // namespace
}  // namespace zov
