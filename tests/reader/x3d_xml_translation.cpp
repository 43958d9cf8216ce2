// X3D's XML encoding written out as the classic text the VRML97 reader
// reads: attributes by their field types, containerField, DEF and USE,
// prototypes with IS, statements, Script text; and damaged or hostile XML:
// a fault closes what was written, values cannot write syntax of their own,
// deep nesting and entity expansion are bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/X3dXmlTranslator.h"

namespace zov {
namespace {

struct Translation {
  std::string text;
  std::vector<std::string> messages;
};

Translation Translate(const std::string& scene) {
  Translation t;
  TranslateX3dXml("<?xml version=\"1.0\"?>\n<X3D><Scene>" + scene + "</Scene></X3D>", t.text, t.messages);
  return t;
}

// The classic text without its header line and with single spaces.
std::string Body(const std::string& scene) {
  const std::string text = Translate(scene).text;
  std::string body;
  for (char c : text.substr(text.find('\n') + 1)) {
    if (c == ' ' && (body.empty() || body.back() == ' ')) continue;
    body.push_back(c);
  }
  while (!body.empty() && body.back() == ' ') body.pop_back();
  return body;
}

TEST(X3dXmlTranslationTest, ElementsAndAttributesBecomeClassicText) {
  const struct {
    const char* xml;
    const char* classic;
  } cases[] = {
      {"<Transform DEF='T' translation='1 2 3' rotation='0 1 0 1.5'><Shape USE='S'/></Transform>",
       "DEF T Transform { translation 1 2 3 rotation 0 1 0 1.5 children [ USE S ] }"},
      // A child goes where its type goes unless containerField says otherwise.
      {"<Shape><Box size='1 2 3' solid='false'/><Appearance><Material diffuseColor='1 0 0'/></Appearance></Shape>",
       "Shape { geometry Box { size 1 2 3 solid FALSE } appearance Appearance { material Material { "
       "diffuseColor 1 0 0 } } }"},
      {"<Collision><Shape containerField='proxy'/><Group/><Group/></Collision>",
       "Collision { proxy Shape { } children [ Group { } Group { } ] }"},
      {"<IndexedFaceSet coordIndex='0 1 2 -1' creaseAngle='0.5'><Coordinate point='0 0 0, 1 0 0, 0 1 0'/>"
       "</IndexedFaceSet>",
       "IndexedFaceSet { coordIndex [ 0 1 2 -1 ] creaseAngle 0.5 coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] "
       "} }"},
      // Texts: SFString quoted and escaped, MFString as written, a single
      // MFString without quotes quoted.
      {"<Viewpoint description='say \"hi\"'/><Inline url='\"a.x3d\" \"b.wrl\"'/><ImageTexture url='c.png'/>",
       "Viewpoint { description \"say \\\"hi\\\"\" } Inline { url [ \"a.x3d\" \"b.wrl\" ] } ImageTexture { url [ "
       "\"c.png\" ] }"},
      // Fields the table does not know are guessed from their values.
      {"<Fremd zahl='2' liste='1 2 3 4 5' an='true' wort='hallo'/>",
       "Fremd { zahl 2 liste [ 1 2 3 4 5 ] an TRUE wort \"hallo\" }"},
      {"<ROUTE fromNode='A' fromField='f' toNode='B' toField='g'/><EXPORT localDEF='A' AS='X'/>"
       "<IMPORT inlineDEF='I' importedDEF='Y'/>",
       "ROUTE A.f TO B.g EXPORT A AS X IMPORT I.Y"},
      {"<Script DEF='S' url='\"a.js\"'><field name='x' type='SFFloat' accessType='initializeOnly'/>"
       "<field name='y' type='SFTime' accessType='inputOnly'/><![CDATA[ecmascript: function y(v) { x = \"}\"; }]]>"
       "</Script>",
       "DEF S Script { field SFFloat x 0 eventIn SFTime y url [ \"a.js\" \"ecmascript: function y(v) { x = "
       "\\\"}\\\"; }\" ] }"},
  };
  for (const auto& c : cases) EXPECT_EQ(Body(c.xml), c.classic) << c.xml;
}

TEST(X3dXmlTranslationTest, PrototypesWithFieldsInstancesAndConnects) {
  EXPECT_EQ(Body("<ProtoDeclare name='Kiste'><ProtoInterface>"
                 "<field name='farbe' type='SFColor' accessType='inputOutput' value='1 0 0'/>"
                 "<field name='teile' type='MFNode' accessType='initializeOnly'><Box/></field>"
                 "<field name='form' type='SFNode' accessType='initializeOnly'/>"
                 "</ProtoInterface><ProtoBody><Shape><Appearance><Material>"
                 "<IS><connect nodeField='diffuseColor' protoField='farbe'/></IS></Material></Appearance>"
                 "</Shape></ProtoBody></ProtoDeclare>"
                 "<ProtoInstance name='Kiste' DEF='K'><fieldValue name='farbe' value='0 0 1'/>"
                 "<fieldValue name='teile'><Sphere/><Cone/></fieldValue></ProtoInstance>"
                 "<ExternProtoDeclare name='Rad' url='\"teile.x3d#Rad\"'>"
                 "<field name='r' type='SFFloat' accessType='initializeOnly'/></ExternProtoDeclare>"),
            "PROTO Kiste [ exposedField SFColor farbe 1 0 0 field MFNode teile [ Box { } ] field SFNode form NULL ] "
            "{ Shape { appearance Appearance { material Material { diffuseColor IS farbe } } } } "
            "DEF K Kiste { farbe 0 0 1 teile [ Sphere { } Cone { } ] } "
            "EXTERNPROTO Rad [ field SFFloat r ] [ \"teile.x3d#Rad\" ]");
}

// No attribute value can write syntax of its own: brackets, braces, quotes
// and comments in numbers are dropped, texts are escaped, names cleaned.
TEST(X3dXmlTranslationTest, ValuesCannotWriteSyntax) {
  EXPECT_EQ(Body("<Transform DEF='a b{' translation='1 2 3 ] } Shape { #'/>"
                 "<WorldInfo title='\\' info='\"x\\' children='[ Box {'/>"),
            "DEF a_b_ Transform { translation 1 2 3 Shape } WorldInfo { title \"\\\\\" info [ \"x\" ] children "
            "\"[ Box {\" }");
}

// A fault ends the translation where it stands, with a log line naming the
// line; what was written before it is closed.
TEST(X3dXmlTranslationTest, DamagedXmlClosesWhatWasRead) {
  const Translation mismatched = Translate("<Group><Shape><Box/></Group><Transform/>");
  EXPECT_NE(mismatched.text.find("Group { children [ Shape { geometry Box { } } ] }"), std::string::npos)
      << mismatched.text;
  EXPECT_EQ(mismatched.text.find("Transform"), std::string::npos);
  ASSERT_EQ(mismatched.messages.size(), 1u);
  EXPECT_NE(mismatched.messages[0].find("X3D-XML-Fehler in Zeile 2"), std::string::npos) << mismatched.messages[0];

  const Translation entity = Translate("<Group/><WorldInfo title='&unbekannt;'/>");
  ASSERT_EQ(entity.messages.size(), 1u);
  EXPECT_NE(entity.text.find("Group { }"), std::string::npos);
}

TEST(X3dXmlTranslationTest, EntityBombsAndDeepNestingAreBounded) {
  std::string bomb = "<?xml version='1.0'?>\n<!DOCTYPE X3D [\n<!ENTITY a0 'xxxxxxxxxx'>\n";
  for (int i = 1; i <= 10; ++i) {
    const std::string p = "&a" + std::to_string(i - 1) + ";";
    bomb += "<!ENTITY a" + std::to_string(i) + " '" + p + p + p + p + p + p + p + p + p + p + "'>\n";
  }
  bomb += "]>\n<X3D><Scene><Group/><WorldInfo title='&a10;'/></Scene></X3D>";
  Translation t;
  TranslateX3dXml(bomb, t.text, t.messages);
  ASSERT_EQ(t.messages.size(), 1u);
  EXPECT_NE(t.messages[0].find("X3D-XML-Fehler"), std::string::npos);
  EXPECT_LT(t.text.size(), 1000u);

  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<Group>";
  for (int i = 0; i < 100000; ++i) deep += "</Group>";
  const Translation nested = Translate(deep);
  ASSERT_EQ(nested.messages.size(), 1u);
  EXPECT_NE(nested.messages[0].find("Verschachtelung tiefer als"), std::string::npos);
  EXPECT_LT(nested.text.size(), 10000u);
}

}  // namespace
}  // namespace zov
