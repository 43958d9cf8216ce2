// The keys and the mouse wheel that move the view, frame the model and save
// the window, driven under Xvfb as a person would.
#include <array>
#include <string>

#include "common/GuiDriver.h"
#include "common/TestSupport.h"
#include "support/PngImage.h"

namespace zov {
namespace {

std::string BoxModel(const char* size, const char* colour) {
  return std::string("#VRML V2.0 utf8\nShape { appearance Appearance { material Material { diffuseColor ") + colour +
         " } }\n  geometry Box { size " + size + " } }\n";
}

bool IsOrange(int r, int g, int b) { return r > 150 && g > 50 && g < r - 50 && b < 30; }
bool IsBlue(int r, int g, int b) { return b > r + 60 && b > g + 60; }

class ViewKeysGuiTest : public TempDirTest {
 protected:
  void StartWith(const std::string& model) {
    WriteFile("box.wrl", model);
    ASSERT_TRUE(gui.Start(directory, {"box.wrl"})) << gui.LastError();
    std::string title;
    ASSERT_TRUE(gui.WaitForTitle("box.wrl", title)) << title;
    ASSERT_TRUE(gui.WaitForStill(start));
  }
  // Sends the key and waits for the window to change and settle.
  Screenshot After(const std::string& key, const Screenshot& before) {
    gui.Key(key);
    Screenshot shot;
    EXPECT_TRUE(gui.WaitForChange(before, shot)) << key;
    EXPECT_TRUE(gui.WaitForStill(shot)) << key;
    return shot;
  }

  GuiDriver gui;
  Screenshot start;
};

// "s" writes the window as it is, under the next free name, and says so.
TEST_F(ViewKeysGuiTest, KeySSavesThePngTheWindowShows) {
  StartWith(BoxModel("4 4 4", "1 0.5 0"));
  WriteFile("zov-001.png", "taken");
  gui.Key("s");
  ASSERT_TRUE(gui.WaitForOutput("Bild gespeichert: zov-002.png\n")) << gui.Output();
  RgbImage saved;
  std::string error;
  ASSERT_TRUE(ReadPng("zov-002.png", saved, error)) << error;
  // The window shows the frame saved (the first frame after a load may
  // differ a little in the axes' shading: they take the normal drawing
  // left behind).
  ASSERT_TRUE(gui.WaitForStill(start));
  // The window starts at (-1, -1), so the screenshot lacks its first row
  // and column.
  const int dx = saved.width - start.width;
  const int dy = saved.height - start.height;
  ASSERT_TRUE(dx == 0 || dx == 1) << saved.width;
  ASSERT_TRUE(dy == 0 || dy == 1) << saved.height;
  int differing = 0;
  for (int y = 0; y < start.height; ++y) {
    for (int x = 0; x < start.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y + dy) * saved.width + x + dx) * 3;
      const std::array<int, 3> pixel{saved.rgb[at], saved.rgb[at + 1], saved.rgb[at + 2]};
      differing += pixel != start.Pixel(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(start.Count(IsOrange), 1000);
  EXPECT_EQ(ReadFile("zov-001.png"), "taken");
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

// Five clicks of the wheel bring the box nearer, five back return to the
// same picture; arrows turn as 4, 6, 8 and 2 do, and "r" goes back to the
// start position.
TEST_F(ViewKeysGuiTest, WheelZoomsArrowsTurnAndRReturnsToTheStart) {
  StartWith(BoxModel("4 4 4", "1 0.5 0"));
  gui.Wheel(5);
  Screenshot nearer;
  ASSERT_TRUE(gui.WaitForChange(start, nearer));
  ASSERT_TRUE(gui.WaitForStill(nearer));
  EXPECT_GT(nearer.Count(IsOrange), start.Count(IsOrange) * 5 / 4);
  gui.Wheel(-5);
  Screenshot back;
  ASSERT_TRUE(gui.WaitForChange(nearer, back));
  ASSERT_TRUE(gui.WaitForStill(back));
  EXPECT_TRUE(back == start);

  const Screenshot left = After("Left", start);
  const Screenshot up = After("Up", left);
  EXPECT_TRUE(After("r", up) == start);
  EXPECT_TRUE(After("4", start) == left);
  EXPECT_TRUE(After("8", left) == up);

  gui.Key("h");
  EXPECT_TRUE(gui.WaitForOutput("  s                     save the window as zov-NNN.png")) << gui.Output();
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

// A box of 0.02 units with the axes on: after "f" the box fills the window
// and the axes, drawn at the box's scale, show little blue (the Z axis
// points at the eye).
TEST_F(ViewKeysGuiTest, KeyFFramesASmallBoxWithAxesAtItsScale) {
  StartWith(BoxModel("0.02 0.02 0.02", "1 0.5 0"));
  const Screenshot framed = After("f", start);
  const int pixels = framed.width * framed.height;
  EXPECT_GT(framed.Count(IsOrange), pixels / 2);
  EXPECT_LT(framed.Count(IsBlue), pixels / 100);
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

// With -fit every model is framed as it loads.
TEST_F(ViewKeysGuiTest, FitOptionFramesTheModelAtLoad) {
  WriteFile("box.wrl", BoxModel("0.02 0.02 0.02", "1 0.5 0"));
  ASSERT_TRUE(gui.Start(directory, {"-fit", "box.wrl"})) << gui.LastError();
  std::string title;
  ASSERT_TRUE(gui.WaitForTitle("box.wrl", title)) << title;
  Screenshot shot;
  ASSERT_TRUE(gui.WaitForStill(shot));
  EXPECT_GT(shot.Count(IsOrange), shot.width * shot.height / 2);
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

}  // namespace
}  // namespace zov
