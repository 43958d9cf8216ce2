// The X3D classic encoding: the triangle and line sets written out as zov's
// face and line sets, the statements that build no node, ColorRGBA, and
// prototypes declared with X3D's access types.
#include <zlib.h>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/IndexedLineSetNode.h"
#include "scene/MaterialNode.h"
#include "scene/runtime/FieldTable.h"

namespace zov {
namespace {

using Ints = std::vector<std::int32_t>;

class X3dReaderTest : public GlTest {
 protected:
  Model& Load(const std::string& body) {
    WriteFile("welt.x3dv", "#X3D V3.3 utf8\n" + body);
    model = std::make_unique<Model>("welt.x3dv");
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
  std::unique_ptr<Model> model;
};

const char kSixPoints[] = "coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0, 0 2 0, 1 2 0 ] }";

TEST_F(X3dReaderTest, TriangleSetsBecomeFaceSets) {
  struct Case {
    const char* node;
    Ints coordIndex;
  };
  const Case cases[] = {
      {"IndexedTriangleSet { index [ 0 1 2 2 1 3 4 ] ", {0, 1, 2, -1, 2, 1, 3, -1}},
      // A strip turns every other triangle round; -1 ends a strip.
      {"IndexedTriangleStripSet { index [ 0 1 2 3 -1 2 3 4 ] ", {0, 1, 2, -1, 2, 1, 3, -1, 2, 3, 4, -1}},
      {"IndexedTriangleFanSet { index [ 0 1 2 3 -1 5 4 3 ] ", {0, 1, 2, -1, 0, 2, 3, -1, 5, 4, 3, -1}},
      {"TriangleSet { ", {0, 1, 2, -1, 3, 4, 5, -1}},
      {"TriangleStripSet { stripCount [ 4 2 ] ", {0, 1, 2, -1, 2, 1, 3, -1}},
      // Counts past the coordinates there are end with them.
      {"TriangleFanSet { fanCount [ 3 1000000000 ] ", {0, 1, 2, -1, 3, 4, 5, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    ResetForNextCase();
    Load(std::string("Shape { geometry ") + c.node + kSixPoints + " } }\n");
    const auto sets = Nodes<IndexedFaceSetNode>(kIndexedFaceSetType);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->coordIndex, c.coordIndex);
  }
}

// Per vertex, a Normal goes with the coordinates; without one the
// triangles sharing a vertex are smoothed together. LineSet makes polylines
// of vertexCount points; ColorRGBA keeps the colours without alpha.
TEST_F(X3dReaderTest, NormalsColoursAndLineSets) {
  Load(std::string("Shape { geometry IndexedTriangleSet { index [ 0 1 2 ] normal Normal { vector [ 0 0 1, 0 0 1, 0 0 "
                   "1 ] } ") +
       kSixPoints + " } }\nShape { geometry IndexedTriangleSet { index [ 0 1 2 ] " + kSixPoints +
       " } }\nShape { geometry LineSet { vertexCount [ 2 3 ] color ColorRGBA { color [ 1 0 0 0.5, 0 1 0 1 ] } " +
       kSixPoints + " } }\n");
  const auto sets = Nodes<IndexedFaceSetNode>(kIndexedFaceSetType);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0]->normalIndex, (Ints{0, 1, 2, -1}));
  EXPECT_GT(sets[1]->creaseAngle, 3.0f);
  const auto lines = Nodes<IndexedLineSetNode>(kIndexedLineSetType);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->coordIndex, (Ints{0, 1, -1, 2, 3, 4, -1}));
  EXPECT_EQ(lines[0]->colorEntries, 2);
}

// The statements read exactly their own words: an EXPORT without AS does
// not swallow the node after it.
TEST_F(X3dReaderTest, StatementsBuildNothingAndSwallowNothing) {
  Load("PROFILE Immersive COMPONENT NURBS:1 META \"title\" \"Shape\"\n"
       "UNIT length millimetre 0.001\n"
       "DEF T Transform { }\nEXPORT T\nShape { geometry Box { } }\nIMPORT Teil.Rad AS Rad\nShape { geometry Sphere { } }\n");
  EXPECT_EQ(model->Roots().size(), 3u);
  EXPECT_NE(LogText().find("UNIT length millimetre 0.001: Einheit wird nicht umgerechnet."), std::string::npos)
      << LogText();
}

// PROTO and Script interfaces written with initializeOnly and inputOutput
// take values as field and exposedField do; inputOnly and outputOnly are
// events.
TEST_F(X3dReaderTest, PrototypesAndScriptsWithX3dAccessTypes) {
  Load("PROTO Kiste [ inputOutput SFColor farbe 1 0 0 initializeOnly SFVec3f groesse 1 1 1 inputOnly SFBool an ] {\n"
       "  Shape { appearance Appearance { material Material { diffuseColor IS farbe } } "
       "geometry Box { size IS groesse } }\n}\n"
       "Kiste { farbe 0 0 1 }\n"
       "Script { inputOnly SFBool an outputOnly SFTime zeit initializeOnly SFInt32 zahl 3 "
       "inputOutput SFFloat wert 0.5 }\n");
  const auto materials = Nodes<MaterialNode>(kMaterialType);
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(materials[0]->diffuseColor[2], 1.0f);
  const auto scripts = Nodes<Node>(kScriptType);
  ASSERT_EQ(scripts.size(), 1u);
  const FieldTable* fields = FieldsOf(*scripts[0]);
  ASSERT_NE(fields, nullptr);
  EXPECT_GE(fields->FindEventIn("an"), 0);
  EXPECT_GE(fields->FindEventOut("zeit"), 0);
  EXPECT_GE(fields->FindField("zahl"), 0);
  EXPECT_LT(fields->FindEventIn("zahl"), 0);
  EXPECT_GE(fields->FindEventIn("set_wert"), 0);
  EXPECT_GE(fields->FindEventOut("wert_changed"), 0);
}

// Inline and EXTERNPROTO read files of every encoding, compressed or not:
// an XML file from a classic one, a VRML 1.0 file and a gzip-compressed
// classic file from an XML one, a prototype from an XML file.
TEST_F(X3dReaderTest, IncludedFilesOfEveryEncoding) {
  WriteFile("teil.x3d",
            "<X3D><Scene><Inline url='\"eins.wrl\"'/><Inline url='\"zwei.x3dvz\"'/>"
            "<ProtoDeclare name='Kugel'><ProtoBody><Shape><Sphere/></Shape></ProtoBody></ProtoDeclare></Scene></X3D>");
  WriteFile("eins.wrl", "#VRML V1.0 ascii\nCone { }\n");
  WriteFile("zwei.x3dvz", "#X3D V3.0 utf8\nShape { geometry Cylinder { } }\n");
  Load("Inline { url \"teil.x3d\" }\nEXTERNPROTO Kugel [ ] \"teil.x3d#Kugel\"\nKugel { }\n");
  EXPECT_EQ(Nodes<Node>(kConeType).size(), 1u) << LogText();
  EXPECT_EQ(Nodes<Node>(kCylinderType).size(), 1u) << LogText();
  EXPECT_EQ(Nodes<Node>(kSphereType).size(), 1u) << LogText();
}

// Entities may make more text than the translation has room for (eight
// times the document and 16 MB): the rest is cut with one log line, and what
// was translated before is drawn.
TEST_F(X3dReaderTest, ATranslationBeyondItsRoomIsCutAndWhatCameBeforeIsDrawn) {
  std::string xml = "<?xml version='1.0'?>\n<!DOCTYPE X3D [\n<!ENTITY a0 'xxxxxxxxxx'>\n";
  for (int i = 1; i <= 5; ++i) {
    const std::string p = "&a" + std::to_string(i - 1) + ";";
    xml += "<!ENTITY a" + std::to_string(i) + " '" + p + p + p + p + p + p + p + p + p + p + "'>\n";
  }
  // Expat allows 100 bytes of expansion per byte read: the comment makes
  // room for 24 MB of titles.
  xml += "<!ENTITY b '&a5;&a5;'>\n]>\n<!--" + std::string(300000, 'p') + "-->\n";
  xml += "<X3D><Scene><Shape><Box/></Shape>";
  for (int i = 0; i < 12; ++i) xml += "<WorldInfo title='&b;'/>";
  xml += "<Shape><Sphere/></Shape></Scene></X3D>\n";
  WriteFile("gross.x3d", xml);
  model = std::make_unique<Model>("gross.x3d");
  EXPECT_NE(LogText().find("Rest nicht gelesen"), std::string::npos) << LogText().substr(0, 500);
  EXPECT_EQ(Nodes<Node>(kBoxType).size(), 1u);
  EXPECT_EQ(Nodes<Node>(kSphereType).size(), 0u);
  model->Draw();
}

}  // namespace
}  // namespace zov
