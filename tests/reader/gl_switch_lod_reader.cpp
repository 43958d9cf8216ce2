// Switch and LOD chained through USE count against the grouping depth like
// Groups: a chain deeper than the budget is cut with a log line, so drawing
// it ends.
#include "common/TestSupport.h"
#include "reader/Model.h"
#include "reader/ReaderBudgets.h"

namespace zov {
namespace {

using SwitchLodReaderTest = GlTest;

TEST_F(SwitchLodReaderTest, UseChainsOfSwitchAndLodStopAtTheGroupingDepth) {
  std::string text = "#VRML V2.0 utf8\nDEF N0 Shape { geometry Box { } }\n";
  const int levels = kMaxGroupingDepth + 100;
  for (int i = 1; i <= levels; ++i) {
    const std::string previous = "N" + std::to_string(i - 1);
    text += "DEF N" + std::to_string(i) +
            (i % 2 ? " Switch { whichChoice 0 choice [ USE " : " LOD { level [ USE ") + previous + " ] }\n";
  }
  WriteFile("kette.wrl", text);
  Model model("kette.wrl");
  EXPECT_NE(LogText().find("Verschachtelung tiefer als"), std::string::npos) << LogText();
  model.Draw();  // ends: no chain reaches past the budget
  EXPECT_TRUE(model.IsCompiled());
}

}  // namespace
}  // namespace zov
