// Model files from the command line and the model menu at any size, driven
// under Xvfb as a person would.
#include <sys/stat.h>

#include <string>

#include "common/GuiDriver.h"
#include "common/TestSupport.h"

namespace zov {
namespace {

const char* const kOrangeBox =
    "#VRML V2.0 utf8\nShape { appearance Appearance { material Material { diffuseColor 1 0.5 0 } }\n"
    "  geometry Box { size 4 4 4 } }\n";

bool IsOrange(int r, int g, int b) { return r > 150 && g > 50 && g < r - 50 && b < 30; }

class ModelMenuGuiTest : public TempDirTest {
 protected:
  // Opens "Modell laden"; its geometry.
  bool OpenModelMenu(MenuGeometry& submenu) {
    MenuGeometry menu;
    return gui.OpenMenu(100, 100, menu) && gui.OpenSubmenu(0, submenu);
  }

  void ExpectOrangeBoxShown() {
    Screenshot shot;
    ASSERT_TRUE(gui.WaitForStill(shot));
    EXPECT_GT(shot.Count(IsOrange), 1000);
  }

  GuiDriver gui;
};

// A path with a space, given on the command line: loaded at start, named in
// the title, and listed first in the menu before the directory's models.
TEST_F(ModelMenuGuiTest, FileOnTheCommandLineIsShownAndNamedInTheTitle) {
  mkdir("meine modelle", 0755);
  WriteFile("meine modelle/kiste mit raum.wrl", kOrangeBox);
  mkdir("Modelle", 0755);
  WriteFile("Modelle/a.wrl", "#VRML V2.0 utf8\n");
  ASSERT_TRUE(gui.Start(directory, {"meine modelle/kiste mit raum.wrl"})) << gui.LastError();
  std::string title;
  EXPECT_TRUE(gui.WaitForTitle("kiste mit raum.wrl", title)) << title;
  EXPECT_EQ(title, "zov: VRML-Viewer - kiste mit raum.wrl");
  ExpectOrangeBoxShown();
  EXPECT_NE(LogText().find("Lade VRML 2.0 - Datei: 'meine modelle/kiste mit raum.wrl'"), std::string::npos);

  MenuGeometry submenu;
  ASSERT_TRUE(OpenModelMenu(submenu));
  EXPECT_EQ(submenu.EntryCount(), 2);
  ASSERT_TRUE(gui.ClickSubmenuEntry(1));
  EXPECT_TRUE(gui.WaitForTitle("- a.wrl", title)) << title;
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

// A -dir that does not exist is named on the console; the menu, with no
// model anywhere, offers one entry that does nothing, and zov goes on.
TEST_F(ModelMenuGuiTest, MissingDirectoryIsReportedAndTheEmptyMenuOpens) {
  ASSERT_TRUE(gui.Start(directory, {"-dir", "gibt es nicht"})) << gui.LastError();
  EXPECT_TRUE(gui.WaitForOutput("Modellverzeichnis 'gibt es nicht/' kann nicht gelesen werden: "
                                "No such file or directory\n"))
      << gui.Output();
  MenuGeometry submenu;
  ASSERT_TRUE(OpenModelMenu(submenu));
  EXPECT_EQ(submenu.EntryCount(), 1);
  ASSERT_TRUE(gui.ClickSubmenuEntry(0));
  GuiDriver::Settle();
  gui.Key("p");
  EXPECT_TRUE(gui.WaitForOutput("xp: ")) << gui.Output();
  EXPECT_EQ(gui.WaitForExit(0.0), -1);
  EXPECT_EQ(gui.WindowTitle(), "zov: VRML-Viewer");
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

// Model directories of 70 and 300 characters: the menu opens with labels
// that fit the screen, and its entry loads the model.
TEST_F(ModelMenuGuiTest, LongDirectoriesAreListedAndTheirModelsLoad) {
  for (std::size_t length : {70u, 300u}) {
    SCOPED_TRACE(length);
    std::string path;
    while (path.size() + 51 < length) {
      path += std::string(50, 'v');
      mkdir(path.c_str(), 0755);
      path += "/";
    }
    path += std::string(length - path.size(), 'w');
    mkdir(path.c_str(), 0755);
    ASSERT_EQ(path.size(), length);
    WriteFile(path + "/kiste.wrl", kOrangeBox);
    GuiDriver fresh;
    ASSERT_TRUE(fresh.Start(directory, {"-dir", path})) << fresh.LastError();
    MenuGeometry menu;
    MenuGeometry submenu;
    ASSERT_TRUE(fresh.OpenMenu(100, 100, menu));
    ASSERT_TRUE(fresh.OpenSubmenu(0, submenu));
    EXPECT_EQ(submenu.EntryCount(), 1);
    EXPECT_GE(submenu.x, 0);
    EXPECT_LE(submenu.x + submenu.width, 1024);
    ASSERT_TRUE(fresh.ClickSubmenuEntry(0));
    std::string title;
    EXPECT_TRUE(fresh.WaitForTitle("- kiste.wrl", title)) << title;
    Screenshot shot;
    ASSERT_TRUE(fresh.WaitForStill(shot));
    EXPECT_GT(shot.Count(IsOrange), 1000);
    fresh.Key("Escape");
    EXPECT_EQ(fresh.WaitForExit(), 0);
  }
}

// More models than a menu holds go into menus of ranges; a model written
// while zov runs is in the menu the next time it opens.
TEST_F(ModelMenuGuiTest, ManyModelsGoIntoRangesAndNewFilesAppear) {
  mkdir("viele", 0755);
  for (int i = 0; i < 45; ++i) WriteFile("viele/modell" + std::to_string(100 + i) + ".wrl", "#VRML V2.0 utf8\n");
  mkdir("wenige", 0755);
  WriteFile("wenige/a.wrl", "#VRML V2.0 utf8\n");

  ASSERT_TRUE(gui.Start(directory, {"-dir", "viele"})) << gui.LastError();
  MenuGeometry submenu;
  ASSERT_TRUE(OpenModelMenu(submenu));
  EXPECT_EQ(submenu.EntryCount(), 2);  // two ranges: the screen holds 30 entries a menu
  EXPECT_LE(submenu.y + submenu.height, 768);
  ASSERT_TRUE(gui.ClickSubmenuEntry(0));  // a range: opens its menu, loads nothing
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);

  GuiDriver second;
  ASSERT_TRUE(second.Start(directory, {"-dir", "wenige"})) << second.LastError();
  MenuGeometry menu;
  ASSERT_TRUE(second.OpenMenu(100, 100, menu));
  ASSERT_TRUE(second.OpenSubmenu(0, submenu));
  EXPECT_EQ(submenu.EntryCount(), 1);
  ASSERT_TRUE(second.ClickSubmenuEntry(0));
  WriteFile("wenige/b.wrl", kOrangeBox);
  GuiDriver::Settle(1.0);
  ASSERT_TRUE(second.OpenMenu(100, 100, menu));
  ASSERT_TRUE(second.OpenSubmenu(0, submenu));
  EXPECT_EQ(submenu.EntryCount(), 2);
  ASSERT_TRUE(second.ClickSubmenuEntry(1));
  std::string title;
  EXPECT_TRUE(second.WaitForTitle("- b.wrl", title)) << title;
  second.Key("Escape");
  EXPECT_EQ(second.WaitForExit(), 0);
}

}  // namespace
}  // namespace zov
