// Hostile nesting: files of nothing but brackets or braces, nesting far past
// the grouping depth and USE chains that would nest as deep load with
// bounded stack, and the depth budget logs when it acts.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <string>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "reader/ReaderBudgets.h"
#include "scene/GroupingNode.h"

namespace zov {
namespace {

class HostileNestingTest : public GlTest {
 protected:
  Model& Load(const std::string& body) {
    WriteFile("m.wrl", "#VRML V2.0 utf8\n" + body);
    model = std::make_unique<Model>("m.wrl");
    return *model;
  }
  // Grouping levels from the root down the first grouping child.
  static int Depth(const Node* node) {
    int depth = 0;
    while (const auto* group = dynamic_cast<const GroupingNode*>(node)) {
      ++depth;
      node = nullptr;
      for (const Node* child : group->children) {
        if (dynamic_cast<const GroupingNode*>(child) != nullptr) node = child;
      }
    }
    return depth;
  }
  std::unique_ptr<Model> model;
};

TEST_F(HostileNestingTest, FiftyMegabytesOfOpeningPunctuation) {
  const std::string fifty(50u << 20, '[');
  Load(fifty);
  EXPECT_TRUE(model->Roots().empty());
  std::string braces = "Group { children [ Shape { appearance Appearance { material Material ";
  braces += std::string(50u << 20, '{');
  Load(braces);
  ASSERT_EQ(model->Roots().size(), 1u);
  model->Draw();
}

TEST_F(HostileNestingTest, DeepNestingStopsAtTheBudgetAndKeepsTheInnermostShape) {
  const int levels = 200000;
  std::string text;
  text.reserve(levels * 25u);
  for (int i = 0; i < levels; ++i) text += i % 2 ? "Group { children [ " : "Transform { children ";
  text += "Shape { geometry Box { } }";
  for (int i = 0; i < levels; ++i) text += i % 2 ? " ] }" : " }";
  Load(text);
  ASSERT_EQ(model->Roots().size(), 1u);
  EXPECT_EQ(Depth(model->Roots()[0]), kMaxGroupingDepth + 1);  // levels 0 to 200
  EXPECT_EQ(model->NodeCount(), kMaxGroupingDepth + 3);        // the Shape and its Box as well
  EXPECT_EQ(LogText(),
            "Lade VRML 2.0 - Datei: 'm.wrl'\nVerschachtelung tiefer als 200 Ebenen: tiefere Gruppen "
            "uebersprungen.");
  model->Draw();
}

TEST_F(HostileNestingTest, UseChainsStayWithinTheGroupingDepth) {
  std::string text = "DEF L0 Group { children Shape { geometry Box { } } }\n";
  const int links = 100000;
  for (int i = 1; i < links; ++i) {
    text += "DEF L" + std::to_string(i) + " Group { children USE L" + std::to_string(i - 1) + " }\n";
  }
  Load(text);
  ASSERT_EQ(model->Roots().size(), static_cast<std::size_t>(links));
  int deepest = 0;
  for (const Node* root : model->Roots()) deepest = std::max(deepest, Depth(root));
  EXPECT_EQ(deepest, kMaxGroupingDepth + 1);
  EXPECT_NE(LogText().find("Verschachtelung tiefer als 200 Ebenen"), std::string::npos);
  model->Draw();
}

// Transforms nested far deeper than OpenGL's model-view stack (32 entries on
// Mesa) draw where they belong, and so does what follows them: a sibling
// after a 60-level branch, a shape after 40 empty levels, and a shared
// 30-level branch drawn in two places. The frame is drawn as compiled and
// again as replayed; OpenGL reports no stack fault.
TEST_F(HostileNestingTest, DeepTransformsAndWhatFollowsThemDrawInPlace) {
  const auto chain = [](int levels, const std::string& step, const std::string& inner) {
    std::string text = inner;
    for (int i = 0; i < levels; ++i) text = "Transform { " + step + " children [ " + text + " ] }";
    return text;
  };
  const auto box = [](const char* colour) {
    return std::string("Shape { appearance Appearance { material Material { diffuseColor ") + colour +
           " emissiveColor " + colour + " } } geometry Box { size 0.6 0.6 0.6 } }";
  };
  Load("Transform { translation -8 0 0 children [\n" + chain(60, "translation 0.2 0 0", box("1 0 0")) +
       "\n  Transform { translation 0 4 0 children " + box("0 0 1") + " } ] }\n" +
       chain(40, "", "WorldInfo { }") + "\nTransform { translation 0 -6 0 children " + box("0 1 0") + " }\n" +
       "Transform { translation -6 -9 0 children DEF Kette " +
       chain(30, "translation 0 0.2 0", box("1 1 0")) + " }\n" +
       "Transform { translation 6 -9 0 children USE Kette }\n");
  glViewport(0, 0, 200, 200);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-10, 10, -10, 10, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  struct Spot {
    const char* what;
    double x, y;
    int channel;  // 0 red, 1 green, 2 blue, 3 yellow
  };
  const Spot spots[] = {{"the end of the 60-level branch", 4, 0, 0},
                        {"the sibling after it", -8, 4, 2},
                        {"the shape after 40 empty levels", 0, -6, 1},
                        {"the shared branch", -6, -3, 3},
                        {"its second place", 6, -3, 3}};
  for (const char* pass : {"compiled", "replayed"}) {
    SCOPED_TRACE(pass);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    model->Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const Spot& spot : spots) {
      SCOPED_TRACE(spot.what);
      std::array<GLubyte, 4> rgba{};
      glReadPixels(static_cast<int>((spot.x + 10) * 10), static_cast<int>((spot.y + 10) * 10), 1, 1, GL_RGBA,
                   GL_UNSIGNED_BYTE, rgba.data());
      const bool red = rgba[0] > 200, green = rgba[1] > 200, blue = rgba[2] > 200;
      EXPECT_EQ(red, spot.channel == 0 || spot.channel == 3) << int(rgba[0]) << " " << int(rgba[1]) << " " << int(rgba[2]);
      EXPECT_EQ(green, spot.channel == 1 || spot.channel == 3);
      EXPECT_EQ(blue, spot.channel == 2);
    }
  }
}

}  // namespace
}  // namespace zov
