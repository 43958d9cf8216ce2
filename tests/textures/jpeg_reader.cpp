#include <cstdlib>
#include <string>

#include "common/TestSupport.h"
#include "support/MessageLog.h"
#include "textures/JpegReader.h"

namespace zov {
namespace {

using JpegReaderTest = TempDirTest;

std::string Fixture(const char* name) { return FixturePath(std::string("textures/") + name); }

std::string LoadingLine(const std::string& path) { return "\nLade Textur '" + path + "'..."; }

// Lossy decoding: colours are compared with a tolerance.
void ExpectColour(const std::uint8_t* pixel, int red, int green, int blue) {
  EXPECT_NEAR(pixel[0], red, 8);
  EXPECT_NEAR(pixel[1], green, 8);
  EXPECT_NEAR(pixel[2], blue, 8);
}

TEST_F(JpegReaderTest, AColourImageStartsWithItsBottomScanline) {
  const std::string path = Fixture("colour-256x128.jpg");
  int width = 0;
  int height = 0;
  PixelBuffer pixels = ReadJPEG(path.c_str(), width, height);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 256);
  EXPECT_EQ(height, 128);
  const std::size_t rowBytes = 256 * 3;
  ExpectColour(pixels.get(), 0, 0, 255);  // bottom of the image: blue
  ExpectColour(pixels.get() + 255 * 3, 0, 0, 255);
  ExpectColour(pixels.get() + 127 * rowBytes, 255, 0, 0);  // top of the image: red
  ExpectColour(pixels.get() + 127 * rowBytes + 255 * 3, 255, 0, 0);
  EXPECT_EQ(LogText(), LoadingLine(path));
}

TEST_F(JpegReaderTest, SidesThatAreNotPowersOfTwoAreWarnedAboutBeforeDecoding) {
  const std::string path = Fixture("colour-300x200.jpg");
  int width = 0;
  int height = 0;
  PixelBuffer pixels = ReadJPEG(path.c_str(), width, height);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
  ExpectColour(pixels.get() + (199 * 300 + 299) * 3, 0, 160, 0);
  EXPECT_EQ(LogText(), LoadingLine(path) + "\tHinweis: Breite=300 ist keine Zweier-Potenz" +
                           "\tHinweis: Hoehe=200 ist keine Zweier-Potenz");
}

TEST_F(JpegReaderTest, AGreyScaleImageGivesNoImageAndNoMessage) {
  const std::string path = Fixture("grey-16x16.jpg");
  int width = 0;
  int height = 0;
  EXPECT_EQ(ReadJPEG(path.c_str(), width, height), nullptr);
  EXPECT_EQ(LogText(), LoadingLine(path));
}

// Decoding stops where the file's data ends instead of padding the rows a
// header claims; the image keeps the scanlines decoded so far.
TEST_F(JpegReaderTest, ATruncatedFileKeepsTheScanlinesItHoldsWithLibjpegsWarningOnStandardError) {
  const std::string path = Fixture("truncated-64x64.jpg");
  int width = 0;
  int height = 0;
  testing::internal::CaptureStderr();
  PixelBuffer pixels = ReadJPEG(path.c_str(), width, height);
  const std::string errors = testing::internal::GetCapturedStderr();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 64);
  EXPECT_GT(height, 0);
  EXPECT_LT(height, 64);
  EXPECT_EQ(errors, "Premature end of JPEG file\n");
  EXPECT_EQ(LogText(), LoadingLine(path) + "\nTextur-Datei zu gross, wird deshalb nur teilweise genutzt !");
}

// libjpeg's fatal errors return to the reader: the message is logged, no
// image results, and decoding works again afterwards.
TEST_F(JpegReaderTest, AFatalLibjpegErrorIsLoggedAndGivesNoImage) {
  WriteFile("not-a-jpeg.jpg", "P6\n2 2\n255\n............");
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {Fixture("damaged.jpg"), "Empty JPEG image (DNL not supported)"},
      {"not-a-jpeg.jpg", "Not a JPEG file: starts with 0x50 0x36"},
  };
  for (const Case& c : cases) {
    ResetMessageLog();
    int width = 0;
    int height = 0;
    EXPECT_EQ(ReadJPEG(c.path.c_str(), width, height), nullptr);
    EXPECT_EQ(LogText(), LoadingLine(c.path) + "\n\t" + c.message);
  }
  const std::string good = Fixture("colour-256x128.jpg");
  int width = 0;
  int height = 0;
  EXPECT_NE(ReadJPEG(good.c_str(), width, height), nullptr);
}

// Damaged scan data draws a warning per damaged spot; a file that draws
// more than a hundred is treated as broken rather than decoded to the end.
TEST_F(JpegReaderTest, AStormOfWarningsEndsTheDecodingWithoutImage) {
  const std::string path = Fixture("warning-storm.jpg");
  int width = 0;
  int height = 0;
  testing::internal::CaptureStderr();
  PixelBuffer pixels = ReadJPEG(path.c_str(), width, height);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(pixels, nullptr);
  EXPECT_EQ(LogText(), LoadingLine(path) + "\n\tJPEG-Daten zu stark beschaedigt.");
  EXPECT_NE(errors.find("Corrupt JPEG data"), std::string::npos);
}

TEST_F(JpegReaderTest, AMissingFileIsLogged) {
  int width = 0;
  int height = 0;
  EXPECT_EQ(ReadJPEG("none.jpg", width, height), nullptr);
  EXPECT_EQ(LogText(), "\nJPEG-Textur 'none.jpg' nicht gefunden.");
}

}  // namespace
}  // namespace zov
