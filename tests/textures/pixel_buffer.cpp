#include <cstdint>
#include <cstdio>

#include "common/TestSupport.h"
#include "support/MessageLog.h"
#include "textures/PixelBuffer.h"

namespace zov {
namespace {

using PixelBufferTest = TempDirTest;

const std::string kTooLarge = "\nTextur-Datei zu gross, wird deshalb nur teilweise genutzt !";

TEST_F(PixelBufferTest, SidesDecideHowManyRowsAreAllocated) {
  struct Case {
    int width;
    int height;
    int rows;
    bool tooLarge;
  };
  const Case cases[] = {
      {5, 3, 3, false},
      {0, 3, 0, false},
      {3, 0, 0, false},
      {-1, 3, 0, false},
      {3, -1, 0, false},
      {715827882, 1, 1, false},  // 2147483646 bytes: fits
      {357913942, 3, 1, true},   // 1073741826 bytes a row: two rows do not fit
      {715827883, 1, 0, true},   // one row alone is too large
      {2147483647, 2147483647, 0, true},
  };
  for (const Case& c : cases) {
    std::remove("log.zov");
    ResetMessageLog();
    int rows = -1;
    PixelBuffer pixels = AllocatePixels(c.width, c.height, rows);
    EXPECT_EQ(rows, c.rows) << c.width << " x " << c.height;
    EXPECT_EQ(pixels != nullptr, c.rows > 0);
    if (pixels) {
      EXPECT_EQ(pixels[c.width * 3 - 1], 0);
    }
    EXPECT_EQ(LogText(), c.tooLarge ? kTooLarge : "") << c.width << " x " << c.height;
  }
}

// Rows arrive top first and are handed out bottom first; memory is taken
// only as rows come, never past the height.
TEST_F(PixelBufferTest, AGrowingImageKeepsTheRowsThatCameAndHandsThemOutBottomFirst) {
  GrowingImage image;
  EXPECT_EQ(image.NextRow(), nullptr);  // no sides yet
  image.Reset(1, 40);
  for (int row = 0; row < 40; ++row) {
    std::uint8_t* bytes = image.NextRow();
    ASSERT_NE(bytes, nullptr) << row;
    bytes[0] = bytes[1] = bytes[2] = static_cast<std::uint8_t>(row);
  }
  EXPECT_EQ(image.NextRow(), nullptr);  // the height is reached
  EXPECT_EQ(image.Rows(), 40);
  PixelBuffer pixels = image.Finish();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 39);
  EXPECT_EQ(pixels[39 * 3], 0);
  image.Reset(3, 0);
  EXPECT_EQ(image.NextRow(), nullptr);
  EXPECT_EQ(image.Finish(), nullptr);
}

}  // namespace
}  // namespace zov
