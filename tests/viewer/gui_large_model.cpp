// A large model read while the window goes on: the share read shows in the
// title and on the console, the window redraws, and Escape ends zov before
// the file is read to its end.
#include <fstream>
#include <string>

#include "common/GuiDriver.h"
#include "common/TestSupport.h"

namespace zov {
namespace {

// About 50 MB of small shapes, each a non-convex face the tessellator
// splits: slow to read on any machine.
void WriteLargeModel(const std::string& path) {
  std::ofstream out(path);
  out << "#VRML V2.0 utf8\n";
  for (int i = 0; out.tellp() < 50'000'000; ++i) {
    out << "Transform { translation " << i % 100 << ' ' << i / 100
        << " 0 children Shape { geometry IndexedFaceSet { convex FALSE coord Coordinate { point [ 0 0 0, 2 0 0,"
           " 2 2 0, 1 1 0, 0 2 0 ] } coordIndex [ 0 1 2 3 4 -1 ] } } }\n";
  }
}

class LargeModelGuiTest : public TempDirTest {
 protected:
  GuiDriver gui;
};

TEST_F(LargeModelGuiTest, ProgressShowsAndEscapeEndsZovWhileTheFileIsRead) {
  WriteLargeModel("gross.wrl");
  ASSERT_TRUE(gui.Start(directory, {"gross.wrl"})) << gui.LastError();
  std::string title;
  ASSERT_TRUE(gui.WaitForTitle(" %", title, 30.0)) << title;
  EXPECT_EQ(title.rfind("zov: VRML-Viewer - gross.wrl - ", 0), 0u) << title;
  EXPECT_TRUE(gui.WaitForOutput("Lade 'gross.wrl': ", 5.0)) << gui.Output();

  // The window draws while the reader works: the axes come back when
  // switched off and on.
  Screenshot shot;
  ASSERT_TRUE(gui.TakeScreenshot(shot));
  gui.Key("w");
  Screenshot hidden;
  EXPECT_TRUE(gui.WaitForChange(shot, hidden));

  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(10.0), 0);
  EXPECT_EQ(gui.Output().find("geladen"), std::string::npos) << gui.Output();
}

}  // namespace
}  // namespace zov
