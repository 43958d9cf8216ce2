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
    EXPECT_EQ(log.rfind(LoadingLine(path) + "\t", 0), 0u) << log;
    EXPECT_GT(log.size(), LoadingLine(path).size() + 1) << log;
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

}  // namespace
}  // namespace zov
