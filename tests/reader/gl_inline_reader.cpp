// Inline: files read into the scene relative to the file that names them,
// shared through DEF/USE, cycles refused, remote urls never fetched, and a
// chain of files bounded by the inline depth budget.
#include <sys/stat.h>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "reader/ReaderBudgets.h"
#include "scene/ShapeNode.h"
#include "scene/TransformNode.h"

namespace zov {
namespace {

// The fixture keeps the loaded model and reads the log: each file read is named in the log, so
// counting a file name's occurrences tells how often it was read.
class InlineReaderTest : public GlTest {
 protected:
  GroupingNode* Root(std::size_t i) const {
    EXPECT_LT(i, model->Roots().size());
    return i < model->Roots().size() ? static_cast<GroupingNode*>(model->Roots()[i]) : nullptr;
  }
  // Null gives -1 so a missing node never matches an expected child count; a non-null node is cast
  // to GroupingNode without a type check.
  static int Children(const Node* node) {
    return node != nullptr ? static_cast<const GroupingNode*>(node)->childCount : -1;
  }
  std::size_t Count(const std::string& text) const {
    const std::string log = LogText();
    std::size_t count = 0;
    // The search resumes one character after each match, so overlapping occurrences are counted
    // too.
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }
  std::unique_ptr<Model> model;
};

TEST_F(InlineReaderTest, SubfolderFileSharedThroughUseAndFileUrl) {
  // The subfolder lets kiste.wrl name kugel.wrl relative to its own folder rather than to
  // haupt.wrl's.
  mkdir("teile", 0755);
  WriteFile("haupt.wrl",
            "#VRML V2.0 utf8\n"
            "DEF Teil Inline { url \"teile/kiste.wrl\" }\n"
            "Transform { translation 4 0 0 children USE Teil }\n"
            "Inline { url [ \"https://example.org/kugel.wrl\" \"file:teile/kugel.wrl\" ] }\n");
  // kiste.wrl names kugel.wrl relative to its own folder.
  WriteFile("teile/kiste.wrl", "#VRML V2.0 utf8\nShape { geometry Box { } }\nInline { url \"kugel.wrl\" }\n");
  WriteFile("teile/kugel.wrl", "#VRML V2.0 utf8\nShape { geometry Sphere { } }\n");
  model = std::make_unique<Model>("haupt.wrl");
  ASSERT_EQ(model->Roots().size(), 3u);
  GroupingNode* part = Root(0);
  ASSERT_EQ(Children(part), 2);
  EXPECT_EQ(part->children[0]->type, kShapeType);
  EXPECT_EQ(Children(part->children[1]), 1) << "the Inline inside the Inline";
  EXPECT_EQ(Root(1)->children[0], part) << "USE shares the Inline, its file read once";
  EXPECT_EQ(Children(Root(2)), 1) << "the file: url after the remote one";
  EXPECT_EQ(Count("teile/kiste.wrl"), 1u);
  EXPECT_EQ(Count("teile/kugel.wrl"), 1u) << "a file named twice is read once and shared";
  // kugel.wrl is reached twice, through the file: url in haupt.wrl and through kiste.wrl; both
  // Inlines hold the same Shape node.
  EXPECT_EQ(Root(2)->children[0], static_cast<GroupingNode*>(part->children[1])->children[0]);
}

TEST_F(InlineReaderTest, CyclesAndRemoteUrlsAreRefusedWithALogLine) {
  // a.wrl includes b.wrl, which includes a.wrl again as ./a.wrl; the differently written path is
  // still recognised as the open file, so the inner Inline stays empty.
  WriteFile("a.wrl", "#VRML V2.0 utf8\nShape { geometry Box { } }\nInline { url \"b.wrl\" }\n");
  WriteFile("b.wrl", "#VRML V2.0 utf8\nShape { geometry Cone { } }\nInline { url \"./a.wrl\" }\n");
  model = std::make_unique<Model>("a.wrl");
  ASSERT_EQ(model->Roots().size(), 2u);
  GroupingNode* b = Root(1);
  ASSERT_EQ(Children(b), 2);
  EXPECT_EQ(Children(b->children[1]), 0) << "a.wrl is not read again inside b.wrl";
  EXPECT_EQ(Count("bindet sich selbst ein"), 1u) << LogText();

  ResetForNextCase();
  WriteFile("fern.wrl",
            "#VRML V2.0 utf8\nInline { url \"http://localhost:9/x.wrl\" }\nInline { url \"fehlt.wrl\" }\n");
  model = std::make_unique<Model>("fern.wrl");
  ASSERT_EQ(model->Roots().size(), 2u);
  EXPECT_EQ(Children(Root(0)), 0);
  EXPECT_EQ(Children(Root(1)), 0);
  EXPECT_EQ(Count("nicht gefunden"), 2u) << LogText();
}

// Included files are opened as the model file is: gzip by content whatever
// the name, a byte-order mark passed over; damaged data is named in the log.
TEST_F(InlineReaderTest, CompressedAndMarkedFilesAreReadAsTheModelIs) {
  // teil.wrl.gz and teil.wrl are both gzip data, so the content, not the name, decides how each is
  // opened.
  WriteGzipFile("teil.wrl.gz", "#VRML V2.0 utf8\nShape { geometry Box { } }\n");
  WriteGzipFile("teil.wrl", "#VRML V2.0 utf8\nShape { geometry Cone { } }\n");
  WriteFile("bom.wrl", "\xEF\xBB\xBF#VRML V2.0 utf8\nShape { geometry Sphere { } }\n");
  // The explicit length keeps the bytes after the embedded zero; without it the string would end
  // after three bytes.
  WriteFile("kaputt.wrz", std::string("\x1f\x8b\x08\x00 damaged", 13));
  WriteFile("haupt.wrl",
            "#VRML V2.0 utf8\n"
            "Inline { url \"teil.wrl.gz\" }\nInline { url \"teil.wrl\" }\nInline { url \"bom.wrl\" }\n"
            "Inline { url \"kaputt.wrz\" }\n");
  model = std::make_unique<Model>("haupt.wrl");
  ASSERT_EQ(model->Roots().size(), 4u);
  // The order follows the Inlines in haupt.wrl; the fourth, kaputt.wrz, is checked separately for
  // having no children.
  const NodeType expected[] = {kBoxType, kConeType, kSphereType};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Children(Root(i)), 1) << i;
    const auto* shape = static_cast<const ShapeNode*>(Root(i)->children[0]);
    ASSERT_TRUE(shape->hasGeometry) << i;
    EXPECT_EQ(shape->geometry->type, expected[i]) << i;
  }
  EXPECT_EQ(Children(Root(3)), 0);
  EXPECT_EQ(Count("Inline: 'kaputt.wrz' ist binaer und wird nicht gelesen."), 1u) << LogText();
}

// Assemblies of many parts, each its own file, are read in full.
TEST_F(InlineReaderTest, AssembliesOfThousandsOfPartsAreReadWhole) {
  // Every part is its own file, so nothing is shared and each is read: the log names parts plus
  // one files, the parts and the assembly.
  for (const int parts : {600, 5000}) {
    SCOPED_TRACE(parts);
    ResetForNextCase();
    std::string assembly = "#VRML V2.0 utf8\n";
    for (int i = 0; i < parts; ++i) {
      const std::string name = "teil" + std::to_string(i) + ".wrl";
      WriteFile(name, "#VRML V2.0 utf8\nShape { geometry Box { } }\n");
      assembly += "Transform { translation " + std::to_string(i) + " 0 0 children Inline { url \"" + name +
                  "\" } }\n";
    }
    WriteFile("baugruppe.wrl", assembly);
    model = std::make_unique<Model>("baugruppe.wrl");
    ASSERT_EQ(model->Roots().size(), static_cast<std::size_t>(parts));
    int read = 0;
    for (const Node* root : model->Roots()) {
      const auto* place = static_cast<const GroupingNode*>(root);
      // A part counts as read when its Transform holds the Inline and the Inline holds the part's
      // Shape.
      if (place->childCount == 1 && Children(place->children[0]) == 1) ++read;
    }
    EXPECT_EQ(read, parts);
    EXPECT_EQ(Count("Lade VRML 2.0"), static_cast<std::size_t>(parts) + 1);
    EXPECT_EQ(Count("nicht gelesen"), 0u);
  }
}

// A chain of 1,000 files, each including the next: reading stops at the
// depth budget with one log line, and every file up to there is read.
TEST_F(InlineReaderTest, LongChainStopsAtTheDepthBudget) {
  const int files = 1000;
  for (int i = 0; i < files; ++i) {
    WriteFile("k" + std::to_string(i) + ".wrl",
              "#VRML V2.0 utf8\nShape { geometry Box { } }\nInline { url \"k" + std::to_string(i + 1) +
                  ".wrl\" }\n");
  }
  // Each file holds a Shape and an Inline of the next, so k0.wrl's roots are that Shape and that
  // Inline.
  model = std::make_unique<Model>("k0.wrl");
  int depth = 0;
  // Each Inline that was read holds its file's Shape and the next Inline; the walk follows the
  // second child and stops at the first Inline with no children.
  for (const Node* node = model->Roots().size() == 2 ? model->Roots()[1] : nullptr; Children(node) == 2;
       node = static_cast<const GroupingNode*>(node)->children[1]) {
    ++depth;
  }
  EXPECT_EQ(depth, kMaxInlineDepth);
  EXPECT_EQ(Count("Verschachtelung tiefer als"), 1u) << LogText();
}

}  // namespace
}  // namespace zov
