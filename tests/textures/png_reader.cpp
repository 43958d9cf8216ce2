#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "textures/PngReader.h"

namespace zov {
namespace {

using PngReaderTest = TempDirTest;

std::string Fixture(const char* name) { return FixturePath(std::string("textures/") + name); }

std::string LoadingLine(const std::string& path) { return "\nLade Textur '" + path + "'..."; }

// Every fixture is 2 x 2: top row red and green, bottom row blue and white;
// the grey ones 0 and 85 on top, 170 and 255 below. Bottom row first.
const std::vector<int> kColours = {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0};
const std::vector<int> kGreys = {170, 170, 170, 255, 255, 255, 0, 0, 0, 85, 85, 85};

TEST_F(PngReaderTest, EveryColourTypeAndDepthBecomesRgbWithTheBottomRowFirst) {
  struct Case {
    const char* file;
    const std::vector<int>& bytes;
  };
  const Case cases[] = {
      {"rgb-8.png", kColours},      {"rgb-16.png", kColours},    {"rgba-8.png", kColours},
      {"rgba-16.png", kColours},    {"grey-8.png", kGreys},      {"grey-16.png", kGreys},
      {"grey-alpha-8.png", kGreys}, {"palette-2.png", kColours}, {"rgb-8-interlaced.png", kColours},
  };
  for (const Case& c : cases) {
    const std::string path = Fixture(c.file);
    int width = 0;
    int height = 0;
    PixelBuffer pixels = ReadPNG(path.c_str(), width, height);
    ASSERT_NE(pixels, nullptr) << c.file;
    EXPECT_EQ(width, 2) << c.file;
    EXPECT_EQ(height, 2) << c.file;
    EXPECT_EQ(std::vector<int>(pixels.get(), pixels.get() + 12), c.bytes) << c.file;
  }
}

// libpng's error returns to the reader: its message is logged, no image
// results, and reading works again afterwards.
TEST_F(PngReaderTest, DamagedAndTruncatedFilesLogLibpngsMessageAndGiveNoImage) {
  for (const char* name : {"damaged.png", "truncated.png"}) {
    ResetForNextCase();
    const std::string path = Fixture(name);
    int width = 0;
    int height = 0;
    EXPECT_EQ(ReadPNG(path.c_str(), width, height), nullptr) << name;
    const std::string log = LogText();
    EXPECT_EQ(log.rfind(LoadingLine(path) + "\n\t", 0), 0u) << log;
    EXPECT_GT(log.size(), LoadingLine(path).size() + 2) << log;
  }
  const std::string good = Fixture("rgb-8.png");
  int width = 0;
  int height = 0;
  EXPECT_NE(ReadPNG(good.c_str(), width, height), nullptr);
}

TEST_F(PngReaderTest, AMissingFileIsLogged) {
  int width = 0;
  int height = 0;
  EXPECT_EQ(ReadPNG("gone.png", width, height), nullptr);
  EXPECT_EQ(LogText(), "\nPNG-Textur 'gone.png' nicht gefunden.");
}

// With alpha asked for, images with transparency keep it; others stay RGB.
TEST_F(PngReaderTest, AlphaIsKeptWhenAskedForFromAnAlphaChannelOrATransparentPaletteEntry) {
  struct Case {
    std::string path;
    int channels;
    std::vector<int> firstPixels;  // the bottom row
  };
  const Case cases[] = {
      {FixturePath("look/half-clear.png"), 4, {255, 0, 0, 255, 0, 0, 0, 0}},
      {FixturePath("look/half-clear-palette.png"), 4, {255, 0, 0, 255, 0, 0, 0, 0}},
      {Fixture("grey-alpha-8.png"), 4, {170, 170, 170, 128, 255, 255, 255, 128}},
      {Fixture("rgb-8.png"), 3, {0, 0, 255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0, channels = 0;
    PixelBuffer pixels = ReadPNG(c.path.c_str(), width, height, &channels);
    ASSERT_NE(pixels, nullptr) << c.path;
    EXPECT_EQ(channels, c.channels) << c.path;
    const std::vector<int> found(pixels.get(), pixels.get() + c.firstPixels.size());
    if (c.channels == 4 && c.firstPixels[7] == 0) {
      // A fully transparent texel's colour does not matter.
      EXPECT_EQ(std::vector<int>(found.begin(), found.begin() + 4), std::vector<int>(c.firstPixels.begin(), c.firstPixels.begin() + 4)) << c.path;
      EXPECT_EQ(found[7], 0) << c.path;
    } else {
      EXPECT_EQ(found, c.firstPixels) << c.path;
    }
  }
}

}  // namespace
}  // namespace zov
