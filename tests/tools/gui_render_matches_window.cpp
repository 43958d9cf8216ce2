// The window and zov-render show the same picture of a gallery model: the
// program under Xvfb loads it through the menu, and its screenshot is
// compared with zov-render's image.
#include <sys/stat.h>
#include <unistd.h>

#include "common/GuiDriver.h"
#include "tools/RenderRunner.h"

namespace zov {
namespace {

// The window opens at (-1, -1), so a screenshot of it misses its first row
// and column; the rendered image is cut to the part the screenshot shows.
RgbImage CutToScreenshot(const RgbImage& image, int width, int height) {
  const int left = image.width - width;
  const int top = image.height - height;
  if (left < 0 || top < 0) return image;
  RgbImage cut;
  cut.width = width;
  cut.height = height;
  for (int y = top; y < image.height; ++y) {
    const auto row = image.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + left) * 3;
    cut.rgb.insert(cut.rgb.end(), row, row + static_cast<std::ptrdiff_t>(width) * 3);
  }
  return cut;
}

class RenderMatchesWindowTest : public TempDirTest {
 protected:
  GuiDriver gui;
};

// The house has textures in P3 and P6 files next to it, a face set and a box.
TEST_F(RenderMatchesWindowTest, TheWindowAfterLoadingShowsZovRendersImage) {
  mkdir("modelle", 0755);
  for (const char* file : {"haus.wrl", "ziegel.ppm", "schach.ppm"}) {
    ASSERT_EQ(symlink(SourcePath(std::string("Modelle/") + file).c_str(), (std::string("modelle/") + file).c_str()), 0);
  }
  const RenderRun run = RunZovRender({"-o", "haus.png", "modelle/haus.wrl"});
  ASSERT_EQ(run.status, 0) << run.err;
  RgbImage rendered = LoadPng("haus.png");

  ASSERT_TRUE(gui.Start(directory, {"-dir", "modelle"})) << gui.LastError();
  MenuGeometry menu;
  MenuGeometry submenu;
  ASSERT_TRUE(gui.OpenMenu(380, 380, menu));
  ASSERT_TRUE(gui.OpenSubmenu(0, submenu));
  ASSERT_TRUE(gui.ClickSubmenuEntry(0));
  Screenshot shot;
  ASSERT_TRUE(gui.WaitForStill(shot));
  for (int i = 0; i < 50 && shot.Count([](int r, int g, int b) { return r > g + 60 && r > b + 60; }) < 500; ++i) {
    GuiDriver::Settle(0.1);
    ASSERT_TRUE(gui.WaitForStill(shot));
  }

  RgbImage window;
  window.width = shot.width;
  window.height = shot.height;
  window.rgb = shot.rgb;
  EXPECT_GE(window.width, 398);
  EXPECT_GE(window.height, 398);
  rendered = CutToScreenshot(rendered, window.width, window.height);
  const int differing = CountDifferingPixels(window, rendered);
  EXPECT_LE(differing, AllowedDifferingPixels(rendered))
      << differing << " pixels differ between the window and zov-render's image";
  if (differing > AllowedDifferingPixels(rendered)) {
    std::string error;
    WritePng(previousDirectory + "/window-haus.png", window, error);
  }
  gui.Key("Escape");
  EXPECT_EQ(gui.WaitForExit(), 0);
}

}  // namespace
}  // namespace zov
