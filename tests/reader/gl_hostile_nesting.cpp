// Hostile nesting: files of nothing but brackets or braces, nesting far past
// the grouping depth and USE chains that would nest as deep load with
// bounded stack, and the depth budget logs when it acts.
#include <algorithm>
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
            "Lade VRML 2.0 - Datei: 'm.wrl'Verschachtelung tiefer als 200 Ebenen: tiefere Gruppen "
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

}  // namespace
}  // namespace zov
