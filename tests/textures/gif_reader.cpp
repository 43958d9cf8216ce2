/*
 * Tests ReadGIF on fixture files under look/. The first image of a file comes back as RGB bytes
 * with the bottom row first, and interlaced rows land back in their places. A transparent colour
 * yields a fourth, alpha channel in the call that passes a channel count. Damaged, truncated,
 * oversized or missing files each leave a known piece of text in the log. Each test runs in
 * TempDirTest's directory and reads that log through LogText.
 */
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "textures/GifReader.h"

namespace zov {
namespace {

using GifReaderTest = TempDirTest;

std::string Fixture(const char* name) { return FixturePath(std::string("look/") + name); }

// Copies the first count bytes into ints so that a failed comparison prints numbers rather than
// characters; count must not exceed the buffer's length.
std::vector<int> Bytes(const PixelBuffer& pixels, std::size_t count) {
  return std::vector<int>(pixels.get(), pixels.get() + count);
}

TEST_F(GifReaderTest, TheFirstImageBecomesRgbWithTheBottomRowFirst) {
  int width = 0, height = 0, channels = 0;
  const std::string path = Fixture("four-colours.gif");
  PixelBuffer pixels = ReadGIF(path.c_str(), width, height, &channels);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  // The four-colour fixture has no transparent colour, so it comes back as plain RGB.
  EXPECT_EQ(channels, 3);
  // Red and green below, blue and yellow above.
  EXPECT_EQ(Bytes(pixels, 12), (std::vector<int>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}));
}

TEST_F(GifReaderTest, InterlacedRowsGoBackInTheirPlaces) {
  int width = 0, height = 0, channels = 0;
  const std::string path = Fixture("rows-interlaced.gif");
  PixelBuffer pixels = ReadGIF(path.c_str(), width, height, &channels);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(height, 4);
  // Bottom row first: yellow, blue, green, red; one pixel of each row.
  const std::vector<std::vector<int>> rows = {{255, 255, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}};
  for (int row = 0; row < 4; ++row) {
    // The stride of 2 * 3 bytes assumes the fixture is two RGB pixels wide; only the height is
    // asserted.
    const std::uint8_t* p = pixels.get() + row * 2 * 3;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), rows[row]) << "row " << row;
  }
}

TEST_F(GifReaderTest, TheTransparentColourBecomesAlphaWhenAskedFor) {
  const std::string path = Fixture("clear-corner.gif");
  int width = 0, height = 0, channels = 0;
  PixelBuffer pixels = ReadGIF(path.c_str(), width, height, &channels);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(channels, 4);
  // Top right (yellow) is transparent; the others are opaque.
  const std::vector<int> alpha = {pixels[3], pixels[7], pixels[11], pixels[15]};
  // Bytes 3, 7, 11 and 15 are the alpha values of the four pixels in bottom-first order, so the
  // last one belongs to the top right pixel.
  EXPECT_EQ(alpha, (std::vector<int>{255, 255, 255, 0}));
  // Without a channel pointer the call must still return an image; its layout is not checked here.
  PixelBuffer opaque = ReadGIF(path.c_str(), width, height);
  ASSERT_NE(opaque, nullptr);
}

TEST_F(GifReaderTest, DamagedTruncatedAndHostileFilesAreLoggedAndBounded) {
  struct Case {
    const char* file;
    bool image;          // some image comes back
    const char* logged;  // a part of the log
  };
  const Case cases[] = {
      {"truncated.gif", true, "GIF: "},
      {"damaged.gif", false, "GIF: "},
      {"claims-65535.gif", false, "nur teilweise genutzt"},
      {"gone.gif", false, "GIF-Textur"},
  };
  for (const Case& c : cases) {
    ResetForNextCase();
    const std::string path = Fixture(c.file);
    int width = 0, height = 0, channels = 0;
    PixelBuffer pixels = ReadGIF(path.c_str(), width, height, &channels);
    // Only the truncated file yields a partial image; the others must return null.
    EXPECT_EQ(pixels != nullptr, c.image) << c.file;
    if (pixels) {
      // A partial image keeps the size its header gives, 64 x 64.
      EXPECT_EQ(width, 64) << c.file;
      EXPECT_EQ(height, 64) << c.file;
    }
    // The log is searched for a substring, so other text around it does not matter.
    EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.file << ": " << LogText();
  }
}

}  // namespace
}  // namespace zov
