// The window runs the world: a running world changes what the window shows
// by itself, space pauses its clock, and a still world leaves the program
// asleep.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/GuiDriver.h"
#include "common/TestSupport.h"

namespace zov {
namespace {

// Seconds of CPU time the process has used (user and system).
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool IsBlue(const std::array<int, 3>& c) { return c[2] > c[0] + 60 && c[2] > c[1] + 60; }
bool IsGreen(const std::array<int, 3>& c) { return c[1] > c[0] + 60 && c[1] > c[2] + 60; }

class MotionGuiTest : public TempDirTest {
 protected:
  void StartWith(const std::string& fixture, const std::string& other = "") {
    mkdir("models", 0755);
    WriteFile("models/welt.wrl", ReadFile(FixturePath(fixture)));
    if (!other.empty()) WriteFile("models/" + other, ReadFile(FixturePath("motion/" + other)));
    ASSERT_TRUE(gui.Start(directory, {"-dir", "models"})) << gui.LastError();
    Screenshot empty;
    ASSERT_TRUE(gui.TakeScreenshot(empty));
    MenuGeometry menu;
    MenuGeometry submenu;
    ASSERT_TRUE(gui.OpenMenu(100, 100, menu));
    ASSERT_TRUE(gui.OpenSubmenu(0, submenu));
    ASSERT_TRUE(gui.ClickSubmenuEntry(0));
    ASSERT_TRUE(gui.WaitForChange(empty, loaded));
  }

  GuiDriver gui;
  Screenshot loaded;
};

TEST_F(MotionGuiTest, RunningWorldMovesBySelfAndSpacePausesIt) {
  StartWith("motion/position.wrl");
  Screenshot first, later;
  ASSERT_TRUE(gui.TakeScreenshot(first));
  GuiDriver::Settle(1.3);
  ASSERT_TRUE(gui.TakeScreenshot(later));
  EXPECT_NE(first, later) << "the box should have moved in 1.3 s";

  gui.Key("space");
  GuiDriver::Settle(0.5);
  Screenshot paused, stillPaused;
  ASSERT_TRUE(gui.TakeScreenshot(paused));
  GuiDriver::Settle(1.3);
  ASSERT_TRUE(gui.TakeScreenshot(stillPaused));
  EXPECT_EQ(paused, stillPaused) << "a paused world stands still";

  gui.Key("space");
  Screenshot resumed;
  EXPECT_TRUE(gui.WaitForChange(stillPaused, resumed, 3.0)) << "space resumes the world";
}

TEST_F(MotionGuiTest, StillWorldUsesAlmostNoCpu) {
  StartWith("motion/still.wrl");
  GuiDriver::Settle(1.0);
  const double before = CpuSeconds(gui.ProgramPid());
  GuiDriver::Settle(4.0);
  const double used = CpuSeconds(gui.ProgramPid()) - before;
  EXPECT_LT(used, 0.2) << "seconds of CPU in 4 s of a still world";
}

// The box's centre is the window's (200, 219).
TEST_F(MotionGuiTest, ClickOnATouchSensorsBoxStartsAColourChange) {
  StartWith("motion/touch.wrl");
  ASSERT_TRUE(gui.WaitForStill(loaded));
  ASSERT_TRUE(IsBlue(loaded.Pixel(200, 219)));
  gui.Drag(200, 219, 200, 219);
  Screenshot changing;
  ASSERT_TRUE(gui.WaitForChange(loaded, changing, 3.0)) << "the click should start the colour change";
  GuiDriver::Settle(2.5);
  Screenshot done;
  ASSERT_TRUE(gui.TakeScreenshot(done));
  const auto c = done.Pixel(200, 219);
  EXPECT_GT(c[0], c[2] + 60) << "red after the 2 s fade: " << c[0] << " " << c[1] << " " << c[2];
}

TEST_F(MotionGuiTest, ClickOnAnAnchorsBoxLoadsTheLinkedModel) {
  StartWith("motion/anchor.wrl", "anchor-target.wrl");
  ASSERT_TRUE(gui.WaitForStill(loaded));
  gui.Drag(200, 219, 200, 219);
  for (int i = 0; i < 50 && LogText().find("anchor-target.wrl") == std::string::npos; ++i) GuiDriver::Settle(0.1);
  EXPECT_NE(LogText().find("Lade VRML 2.0 - Datei: 'models/anchor-target.wrl'"), std::string::npos) << LogText();
  Screenshot linked;
  ASSERT_TRUE(gui.WaitForChange(loaded, linked, 3.0));
  ASSERT_TRUE(gui.WaitForStill(linked));
  EXPECT_TRUE(IsGreen(linked.Pixel(200, 219)));
}

// Polls the window until a pixel of the model in the middle (beside the
// z axis's tip) passes the check.
bool WaitForMiddle(GuiDriver& gui, bool (*check)(const std::array<int, 3>&), double seconds) {
  Screenshot shot;
  for (double waited = 0; waited < seconds; waited += 0.2) {
    if (gui.TakeScreenshot(shot) && check(shot.Pixel(190, 228))) return true;
    GuiDriver::Settle(0.2);
  }
  return false;
}

bool IsRed(const std::array<int, 3>& c) { return c[0] > c[1] + 60 && c[0] > c[2] + 60; }
bool IsLitWhite(const std::array<int, 3>& c) { return c[0] > 100 && c[1] > 100; }
bool IsDarkBlue(const std::array<int, 3>& c) { return c[0] < 20 && c[1] < 20 && c[2] > 60; }

// The window tells the world what its camera sees: the sensor's box is seen
// from the start (green) and no longer once it has been carried away (red).
TEST_F(MotionGuiTest, VisibilitySensorFollowsTheWindowsView) {
  StartWith("motion/visibility.wrl");
  EXPECT_TRUE(IsGreen(loaded.Pixel(190, 228)) || WaitForMiddle(gui, IsGreen, 1.0)) << "green while seen";
  EXPECT_TRUE(WaitForMiddle(gui, IsRed, 5.0)) << "red once out of view";
}

// A NavigationInfo bound after 1 s switches the window's own light off.
TEST_F(MotionGuiTest, BoundNavigationInfoSwitchesTheHeadlight) {
  StartWith("motion/navigation-bind.wrl");
  EXPECT_TRUE(IsLitWhite(loaded.Pixel(190, 228))) << "lit by zov's light at first";
  EXPECT_TRUE(WaitForMiddle(gui, IsDarkBlue, 5.0)) << "only the emissive blue once the headlight is off";
}

// A press beside the sensor's geometry turns the view as always.
TEST_F(MotionGuiTest, PressBesideASensorTurnsTheView) {
  StartWith("motion/touch.wrl");
  ASSERT_TRUE(gui.WaitForStill(loaded));
  gui.Drag(50, 50, 120, 60);
  Screenshot turned;
  EXPECT_TRUE(gui.WaitForChange(loaded, turned, 3.0)) << "the view should have turned";
}

}  // namespace
}  // namespace zov
