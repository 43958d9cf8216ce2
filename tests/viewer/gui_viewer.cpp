// The program under Xvfb, driven as a person would: keys, mouse, menus.
#include <sys/stat.h>

#include <regex>

#include "common/GuiDriver.h"
#include "common/TestSupport.h"

namespace zov {
namespace {

const char* const kBanner =
    "\n======================================\n"
    "\tEinstellungen:\n"
    "Direction: 2, 4, 6, 8\n"
    "Zoom     : a, A, y, Y\n"
    "Benchmark: B\n"
    "======================================\n";

const char* const kStartReport = "xp: 7.60, 0.00, 0.00\nzp: 0.00, 0.00, 79.00\n";

const char* const kGroupModel = "#VRML V2.0 utf8\nGroup { children [ Transform { translation 1 0 0 } ] }\n";

bool IsRed(int r, int g, int b) { return r > g + 60 && r > b + 60; }
bool IsGreen(int r, int g, int b) { return g > r + 60 && g > b + 60; }
bool IsBlue(int r, int g, int b) { return b > r + 60 && b > g + 60; }
bool IsAxisColour(int r, int g, int b) { return IsRed(r, g, b) || IsGreen(r, g, b) || IsBlue(r, g, b); }

class ViewerGuiTest : public TempDirTest {
 protected:
  void WriteModels() {
    mkdir("models", 0755);
    WriteFile("models/b.wrl", kGroupModel);
    WriteFile("models/a.wrl", kGroupModel);
    WriteFile("models/readme.txt", "no model");
  }

  GuiDriver gui;
};

TEST_F(ViewerGuiTest, BannerTitleModelMenuLoadingAndBeenden) {
  WriteModels();
  ASSERT_TRUE(gui.Start(directory, {"-dir", "models"})) << gui.LastError();
  EXPECT_EQ(gui.Output(), kBanner);

  gui.Key("p");
  ASSERT_TRUE(gui.WaitForOutput(kStartReport));
  EXPECT_EQ(gui.Output(), std::string(kBanner) + kStartReport);

  MenuGeometry menu;
  MenuGeometry submenu;
  ASSERT_TRUE(gui.OpenMenu(100, 100, menu));
  EXPECT_EQ(menu.EntryCount(), 7);
  ASSERT_TRUE(gui.OpenSubmenu(0, submenu));
  EXPECT_EQ(submenu.EntryCount(), 2);  // a.wrl and b.wrl, not the text file
  ASSERT_TRUE(gui.ClickSubmenuEntry(1));
  const auto logged = [&](const std::string& text) {
    for (int i = 0; i < 50 && LogText().find(text) == std::string::npos; ++i) GuiDriver::Settle(0.1);
    return LogText().find(text) != std::string::npos;
  };
  EXPECT_TRUE(logged("Lade VRML 2.0 - Datei: 'models/b.wrl'")) << LogText();

  ASSERT_TRUE(gui.OpenMenu(100, 100, menu));
  ASSERT_TRUE(gui.OpenSubmenu(0, submenu));
  ASSERT_TRUE(gui.ClickSubmenuEntry(0));
  EXPECT_TRUE(logged("Lade VRML 2.0 - Datei: 'models/a.wrl'")) << LogText();

  ASSERT_TRUE(gui.OpenMenu(100, 100, menu));
  ASSERT_TRUE(gui.ClickMenuEntry(6));  // "Beenden"
  EXPECT_EQ(gui.WaitForExit(), 0);
}

}  // namespace
}  // namespace zov
