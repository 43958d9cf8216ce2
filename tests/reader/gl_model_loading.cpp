// Loading a model file: lookup, the compressed-file test, the header, the
// option comments, the top level and the display list.
#include <GL/gl.h>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/GroupingNode.h"

namespace zov {
namespace {

// The header every model here starts with, except where a case tests the header itself.
const char* const kHeader = "#VRML V2.0 utf8\n";

class ModelLoadingTest : public GlTest {
 protected:
  // Writes content under file and loads it; a later call with the same name replaces the file.
  std::unique_ptr<Model> Load(const std::string& content, const std::string& file = "m.wrl") {
    WriteFile(file, content);
    return std::make_unique<Model>(file);
  }
};

TEST_F(ModelLoadingTest, ValidFileIsLoggedAndItsTopLevelGroupsBecomeRoots) {
  auto model = Load(std::string(kHeader) + "Group { }\nTransform { }\n");
  EXPECT_EQ(LogText(), "Lade VRML 2.0 - Datei: 'm.wrl'");
  ASSERT_EQ(model->Roots().size(), 2u);
  EXPECT_EQ(model->Roots()[0]->type, kGroupType);
  EXPECT_EQ(model->Roots()[1]->type, kTransformType);
  // Unnamed roots get a generated name ending in their registry position: the Group is node 0, the
  // Transform node 1.
  EXPECT_EQ(model->Roots()[0]->name, "zov_InstanceName_0");
  EXPECT_EQ(model->Roots()[1]->name, "zov_InstanceName_1");
}

TEST_F(ModelLoadingTest, FileFoundUnderARememberedDirectoryIsLoggedWithThatPath) {
  // The first load from Modelle makes the loader remember that directory, so the second file,
  // asked for under a directory that does not exist, is found there and reported as
  // Modelle/second.wrl.
  ASSERT_EQ(std::system("mkdir -p Modelle"), 0);
  WriteFile("Modelle/first.wrl", std::string(kHeader));
  WriteFile("Modelle/second.wrl", std::string(kHeader));
  Model first("Modelle/first.wrl");
  Model second("elsewhere/second.wrl");
  EXPECT_EQ(second.Path(), "Modelle/second.wrl");
  // The two log entries follow each other with no separator.
  EXPECT_EQ(LogText(),
            "Lade VRML 2.0 - Datei: 'Modelle/first.wrl'Lade VRML 2.0 - Datei: 'Modelle/second.wrl'");
}

TEST_F(ModelLoadingTest, MissingFileLogsTheBareName) {
  Model model("nowhere/missing.wrl");
  // Only the file name appears in the message, without the directory that was asked for.
  EXPECT_EQ(LogText(), "Objektbeschreibung 'missing.wrl' nicht gefunden.");
  EXPECT_TRUE(model.Roots().empty());
}

TEST_F(ModelLoadingTest, CompressedFileIsReportedOnTheConsoleOnly) {
  StdoutCapture capture;
  // Its leading bytes make the loader stop before reading: the message goes to standard output, no
  // log file is written and no roots are made.
  auto model = Load(std::string("\x1f\x8b\x08\x00\x00\x00", 6) + "Group { }");
  EXPECT_EQ(capture.Text(), "Datei ist binaer. Abbruch.\n");
  EXPECT_FALSE(FileExists("log.zov"));
  EXPECT_TRUE(model->Roots().empty());
}

TEST_F(ModelLoadingTest, HeaderVariants) {
  struct Case {
    const char* text;
    const char* format;  // null: not recognised
  };
  // The header may follow other text and carry words after it, but version and encoding must match
  // exactly: utf-8, V1.5, X3D with ascii, an empty file and a header without an encoding are
  // rejected.
  const Case cases[] = {
      {"#VRML V2.0 utf8\nGroup { }", "VRML 2.0"},
      {"# VRML V2.0 utf8\nGroup { }", "VRML 2.0"},  // the lone "VRML" token starts the header too
      {"some text\nbefore it #VRML V2.0 utf8 trailing words\nGroup { }", "VRML 2.0"},
      {"#VRML V1.0 ascii\nGroup { Cube { } }", "VRML 1.0"},
      {"#X3D V3.0 utf8\nGroup { }", "X3D"},
      {"#X3D V4.0 utf8\nPROFILE Interchange\nGroup { }", "X3D"},
      {"#VRML V2.0 utf-8\nGroup { }", nullptr},
      {"#VRML V1.5 ascii\nGroup { }", nullptr},
      {"#X3D V3.0 ascii\nGroup { }", nullptr},
      {"", nullptr},
      {"#VRML V2.0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetForNextCase();
    auto model = Load(c.text);
    if (c.format != nullptr) {
      EXPECT_EQ(LogText(), std::string("Lade ") + c.format + " - Datei: 'm.wrl'");
      EXPECT_EQ(model->Roots().size(), 1u);
    } else {
      EXPECT_EQ(LogText(), "unbekanntes Dateiformat: m.wrl");
      EXPECT_TRUE(model->Roots().empty());
    }
  }
}

TEST_F(ModelLoadingTest, OptionCommentsSwitchThePerModelOptions) {
  StdoutCapture capture;
  // Each recognised #zov: option prints one line to standard output in file order; words after the
  // option name are ignored, and an ordinary comment sets nothing.
  auto model =
      Load(std::string(kHeader) + "# exported by hand\n#zov:NoTesselation\n#zov:NoDecalTexture more\n#zov:OldGeometry\n");
  EXPECT_EQ(capture.Text(), "NoTesselation flag found\nNoDecalTexture flag found\nOldGeometry flag found\n");
  EXPECT_FALSE(model->tessellate);
  EXPECT_TRUE(model->noDecal);
  EXPECT_TRUE(model->oldGeometry);
  // A flag on the last line is acted upon once, not again at the end of the file.
  auto plain = Load(std::string(kHeader) + "#zov:NoTesselationX\n");
  EXPECT_TRUE(plain->tessellate);
  EXPECT_FALSE(plain->noDecal);
  EXPECT_FALSE(plain->oldGeometry);
}

TEST_F(ModelLoadingTest, TopLevelIsReadLikeAChildrenList) {
  // Nine top-level statements give seven roots: WorldInfo makes none, StaticGroup is replaced by
  // its child Shape, and USE Top yields the node already defined, not a copy.
  auto model = Load(std::string(kHeader) +
                    "# a Group and a Transform in a comment\n"
                    "DEF Top Group { }\n"
                    "Shape { geometry Box { } }\n"
                    "Viewpoint { position 0 0 10 }\n"
                    "WorldInfo { title \"Group\" }\n"
                    "Transform { children [ Group { } ] }\n"
                    "StaticGroup { children [ Shape { } ] }\n"
                    "Group { children USE Top }\n"
                    "USE Top\n");
  // Roots in order: Top, Shape, Viewpoint, Transform, the StaticGroup's Shape, the last Group,
  // then USE Top again.
  ASSERT_EQ(model->Roots().size(), 7u);
  EXPECT_EQ(model->Roots()[0]->name, "Top");
  EXPECT_EQ(model->Roots()[1]->type, kShapeType);
  EXPECT_EQ(model->Roots()[2]->type, kViewpointType);
  EXPECT_EQ(model->Roots()[3]->type, kTransformType);
  EXPECT_EQ(model->Roots()[4]->type, kShapeType);  // from the grouping node passed over
  auto* group = static_cast<GroupingNode*>(model->Roots()[5]);
  ASSERT_EQ(group->childCount, 1);
  EXPECT_EQ(group->children[0], model->Roots()[0]);
  EXPECT_EQ(model->Roots()[6], model->Roots()[0]);
}

TEST_F(ModelLoadingTest, TheDisplayListIsCompiledOnceAndReplayed) {
  auto model = Load(std::string(kHeader) + "Group { }\n");
  // Loading compiles nothing; the first Draw compiles the display list and later Draws replay the
  // same list id.
  EXPECT_FALSE(model->IsCompiled());
  model->Draw();
  ASSERT_TRUE(model->IsCompiled());
  const GLuint list = model->DisplayList();
  EXPECT_TRUE(glIsList(list));
  model->Draw();
  EXPECT_EQ(model->DisplayList(), list);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  model.reset();
  EXPECT_FALSE(glIsList(list));  // destruction deletes the list
}

TEST_F(ModelLoadingTest, EveryRootIsKept) {
  std::string text = kHeader;
  // Fifty-nine Groups and one named Shape, so index 59 must hold the last root.
  for (int i = 0; i < 59; ++i) text += "Group { }\n";
  text += "DEF Last Shape { }\n";
  auto model = Load(text);
  ASSERT_EQ(model->Roots().size(), 60u);
  EXPECT_EQ(model->Roots()[59]->name, "Last");
  EXPECT_EQ(model->NodeCount(), 60);
}

TEST_F(ModelLoadingTest, UseFindsEveryDefinedNode) {
  std::string text = std::string(kHeader);
  // 3005 DEF names plus one Group whose children USE two of them, one early and one late.
  for (int i = 0; i < 3005; ++i) text += "DEF N" + std::to_string(i) + " Group { }\n";
  text += "Group { children [ USE N10 USE N3003 ] }\n";
  auto model = Load(text);
  // USE adds no node, so 3005 definitions and the last Group give 3006, all owned by the model.
  EXPECT_EQ(model->NodeCount(), 3006);
  EXPECT_EQ(model->OwnedNodeCount(), 3006);
  auto* last = static_cast<GroupingNode*>(model->Roots()[3005]);
  ASSERT_EQ(last->childCount, 2);
  EXPECT_EQ(last->children[0]->name, "N10");
  EXPECT_EQ(last->children[1]->name, "N3003");
}

}  // namespace
}  // namespace zov
