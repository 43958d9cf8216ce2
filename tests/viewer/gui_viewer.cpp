// The program under Xvfb, driven as a person would: keys, mouse, menus.
#include <sys/stat.h>

#include <regex>
#include <sstream>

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
bool IsAxisColour(int r, int g, int b) { return r != g || g != b; }  // the rest is grey

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcHeap = false;  // the sanitizer's allocator has a heap of its own
#else
constexpr bool kGlibcHeap = true;
#endif

// True when a part of the process's heap, as /proc/PID/smaps lists it, is
// advised for huge pages (the flag "hg").
bool HeapAdvisedForHugePages(const std::string& smaps) {
  std::istringstream lines(smaps);
  std::string line;
  bool inHeap = false;
  while (std::getline(lines, line)) {
    if (line.rfind("VmFlags:", 0) == 0) {
      if (inHeap && (line + " ").find(" hg ") != std::string::npos) return true;
    } else if (line.find('-') < line.find(' ')) {
      inHeap = line.size() >= 6 && line.compare(line.size() - 6, 6, "[heap]") == 0;
    }
  }
  return false;
}

class ViewerGuiTest : public TempDirTest {
 protected:
  void WriteModels() {
    mkdir("models", 0755);
    WriteFile("models/b.wrl", kGroupModel);
    WriteFile("models/a.wrl", kGroupModel);
    WriteFile("models/readme.txt", "no model");
  }

  // Loads model `entry` of the model menu and waits until the window, which
  // showed `shown`, changes and comes to rest.
  void LoadFromMenu(int entry, const Screenshot& shown, Screenshot& loaded, double timeoutSeconds = 5.0) {
    MenuGeometry menu;
    MenuGeometry submenu;
    ASSERT_TRUE(gui.OpenMenu(100, 100, menu));
    ASSERT_TRUE(gui.OpenSubmenu(0, submenu));
    const Screenshot before = shown;
    ASSERT_TRUE(gui.ClickSubmenuEntry(entry));
    ASSERT_TRUE(gui.WaitForChange(before, loaded, timeoutSeconds));
    ASSERT_TRUE(gui.WaitForStill(loaded, timeoutSeconds));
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

int AxisPixels(const Screenshot& shot) { return shot.Count(IsAxisColour); }

TEST_F(ViewerGuiTest, KeysDragAxesSwitchAndWireframeChangeWhatTheWindowShows) {
  ASSERT_TRUE(gui.Start(directory)) << gui.LastError();
  Screenshot start;
  ASSERT_TRUE(gui.TakeScreenshot(start));
  EXPECT_GT(start.Count(IsRed), 50);
  EXPECT_GT(start.Count(IsGreen), 50);
  EXPECT_GT(start.Count(IsBlue), 0);  // the Z axis points at the viewer

  Screenshot shot;
  gui.Key("w");
  ASSERT_TRUE(gui.WaitForChange(start, shot));
  EXPECT_EQ(AxisPixels(shot), 0);
  const Screenshot hidden = shot;
  gui.Key("w");
  ASSERT_TRUE(gui.WaitForChange(hidden, shot));
  EXPECT_EQ(shot, start);

  for (const char* key : {"2", "6"}) {
    const Screenshot before = shot;
    gui.Key(key);
    EXPECT_TRUE(gui.WaitForChange(before, shot)) << key;
  }
  EXPECT_GT(shot.Count(IsBlue), start.Count(IsBlue));  // turned, the Z axis shows its length

  const Screenshot beforeDrag = shot;
  gui.Drag(200, 200, 120, 300);
  EXPECT_TRUE(gui.WaitForChange(beforeDrag, shot));

  // Back to the start view, then so near that the first tick triangles are
  // large and the rest of the axes leaves the window.
  gui.Drag(200, 200, 200, 200);
  for (int i = 0; i < 34; ++i) gui.Key("A");
  Screenshot near;
  ASSERT_TRUE(gui.WaitForStill(near));
  EXPECT_GT(near.Count(IsRed), 2 * start.Count(IsRed));

  MenuGeometry menu;
  ASSERT_TRUE(gui.OpenMenu(20, 20, menu));
  ASSERT_TRUE(gui.ClickMenuEntry(2));  // "Drahtgitter"
  Screenshot wire;
  ASSERT_TRUE(gui.WaitForChange(near, wire));
  ASSERT_TRUE(gui.WaitForStill(wire));
  // Outlined ticks leave their insides grey.
  EXPECT_LT(wire.Count(IsRed), near.Count(IsRed) * 3 / 4);
  EXPECT_GT(wire.Count(IsRed), 0);

  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

// A small textured box, then a small plain blue one loaded after it: the
// second shows none of the first's texture; "f" then frames it.
TEST_F(ViewerGuiTest, NextModelShowsNoEarlierTextureAndKeyFFramesIt) {
  mkdir("models", 0755);
  WriteFile("models/rot.ppm", "P3\n2 2\n255\n255 0 0 255 0 0 255 0 0 255 0 0\n");
  WriteFile("models/a.wrl",
            "#VRML V2.0 utf8\nTransform { children [ Shape {\n"
            "  appearance Appearance { texture ImageTexture { url \"rot.ppm\" } }\n"
            "  geometry Box { size 0.4 0.4 0.4 } } ] }\n");
  WriteFile("models/b.wrl",
            "#VRML V2.0 utf8\nTransform { children [ Shape {\n"
            "  appearance Appearance { material Material { diffuseColor 0 0 1 } }\n"
            "  geometry Box { size 0.4 0.4 0.4 } } ] }\n");
  ASSERT_TRUE(gui.Start(directory, {"-dir", "models"})) << gui.LastError();
  Screenshot shot;
  ASSERT_TRUE(gui.TakeScreenshot(shot));
  gui.Key("w");  // the axes hide; their colours would mix with the boxes'
  ASSERT_TRUE(gui.WaitForChange(Screenshot(shot), shot));
  const auto load = [&](int entry, Screenshot& loaded) { LoadFromMenu(entry, shot, loaded); };
  Screenshot textured, plain, framed;
  load(0, textured);
  EXPECT_GT(textured.Count(IsRed), 20);
  shot = textured;
  load(1, plain);
  EXPECT_EQ(plain.Count(IsRed), 0);
  EXPECT_GT(plain.Count(IsBlue), 20);
  gui.Key("f");
  ASSERT_TRUE(gui.WaitForChange(plain, framed));
  ASSERT_TRUE(gui.WaitForStill(framed));
  EXPECT_GT(framed.Count(IsBlue), 100 * plain.Count(IsBlue));
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

// A line of the program's /proc status, such as "VmHWM:", in kB (-1 when absent).
long StatusKilobytes(pid_t pid, const std::string& field) {
  const std::string status = ReadFile("/proc/" + std::to_string(pid) + "/status");
  const auto at = status.find(field);
  return at == std::string::npos ? -1 : std::stol(status.substr(at + field.size()));
}

// A model whose sharing doubles forty times (2^40 shapes if every USE were
// drawn) with a texture whose header claims 65535 x 65535 pixels in a few
// bytes: the window shows it within seconds and stays small, keys are
// answered, and the next model is drawn as it should be. The program runs
// on glibc's huge-page heap where the system has huge pages.
TEST_F(ViewerGuiTest, AHostileModelLeavesTheViewerAnsweringAndTheNextModelDrawn) {
  mkdir("models", 0755);
  WriteFile("models/gross.ppm", "P6\n65535 65535\n255\n\x10\x20\x30");
  WriteFile("models/a.wrl",
            ReadFile(FixturePath("budgets/doubling-use-40-levels.wrl")) +
                "Shape { appearance Appearance { texture ImageTexture { url \"gross.ppm\" } }\n"
                "  geometry Box { size 0.4 0.4 0.4 } }\n");
  WriteFile("models/b.wrl",
            "#VRML V2.0 utf8\nTransform { children [ Shape {\n"
            "  appearance Appearance { material Material { diffuseColor 0 0 1 } }\n"
            "  geometry Box { size 0.4 0.4 0.4 } } ] }\n");
  ASSERT_TRUE(gui.Start(directory, {"-dir", "models"})) << gui.LastError();
  // The heap is advised for huge pages where the system gives transparent
  // huge pages ("always" or "madvise"), and left alone where it does not;
  // either way the program runs as started, never started once more.
  const std::string process = "/proc/" + std::to_string(gui.ProgramPid());
  EXPECT_EQ(ReadFile(process + "/environ").find("GLIBC_TUNABLES"), std::string::npos);
  const std::string hugePages = ReadFile("/sys/kernel/mm/transparent_hugepage/enabled");
  const bool systemGivesHugePages = !hugePages.empty() && hugePages.find("[never]") == std::string::npos;
  const bool advised = HeapAdvisedForHugePages(ReadFile(process + "/smaps"));
  if (kGlibcHeap) {
    EXPECT_EQ(advised, systemGivesHugePages);
  }
  Screenshot shot;
  ASSERT_TRUE(gui.TakeScreenshot(shot));
  gui.Key("w");
  ASSERT_TRUE(gui.WaitForChange(Screenshot(shot), shot));
  const auto load = [&](int entry, Screenshot& loaded) { LoadFromMenu(entry, shot, loaded, 30); };
  Screenshot hostile, plain;
  load(0, hostile);
  gui.Key("p");
  EXPECT_TRUE(gui.WaitForOutput("xp: ", 10)) << gui.Output();
  const long peak = StatusKilobytes(gui.ProgramPid(), "VmHWM:");
  EXPECT_GT(peak, 0);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's shadow memory and quarantine come on top
  EXPECT_LT(peak, 300 * 1024);
#endif
  shot = hostile;
  load(1, plain);
  EXPECT_GT(plain.Count(IsBlue), 20);
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

// The measured run lasts about 30 seconds by design.
TEST_F(ViewerGuiTest, BenchmarkPrintsItsLinesAndTheKeyboardWorksAfterwards) {
  ASSERT_TRUE(gui.Start(directory)) << gui.LastError();
  gui.Key("B");
  ASSERT_TRUE(gui.WaitForOutput("Starte Benchmark-Test.\n", 10));
  ASSERT_TRUE(gui.WaitForOutput("Stoppe Benchmark-Test.\n", 180));
  ASSERT_TRUE(gui.WaitForOutput(" fps).\n", 5));
  const std::string output = gui.Output().substr(std::string(kBanner).size());
  EXPECT_TRUE(std::regex_match(
      output, std::regex("Starte Benchmark-Test\\.\nStoppe Benchmark-Test\\.\n"
                         "For [0-9]+ frames were needed [0-9]+ seconds \\([0-9]+ fps\\)\\.\n")))
      << output;
  gui.Key("p");
  EXPECT_TRUE(gui.WaitForOutput("xp: ", 5));
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

}  // namespace
}  // namespace zov
