#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "support/MessageLog.h"
#include "textures/PpmReader.h"

namespace zov {
namespace {

using PpmReaderTest = TempDirTest;

const std::string kLoading = "\nLade Textur 'a.ppm'...";

struct Decoded {
  bool loaded = false;
  int width = -1;
  int height = -1;
  std::vector<int> bytes;  // the buffer, or its first 64 bytes
};

Decoded Decode(const std::string& content) {
  WriteFile("a.ppm", content);
  Decoded result;
  PixelBuffer pixels = ReadPPM("a.ppm", result.width, result.height);
  result.loaded = pixels != nullptr;
  if (pixels) {
    const std::size_t size = static_cast<std::size_t>(result.width) * 3 * result.height;
    result.bytes.assign(pixels.get(), pixels.get() + std::min<std::size_t>(size, 64));
  }
  return result;
}

// 4 x 4 pixels; the byte value of row r, column c, channel k is 16 r + 4 c + k.
std::string Samples4x4() {
  std::string bytes;
  for (int i = 0; i < 48; ++i) bytes.push_back(static_cast<char>(i / 12 * 16 + i % 12 / 3 * 4 + i % 3));
  return bytes;
}

TEST_F(PpmReaderTest, BinaryImagesStartWithTheirBottomRowWhateverTheHeaderLayout) {
  const std::string layouts[] = {
      "P6\n# made by hand\n4 4\n255\n",
      "P6\n4\n4\n255\n",                                  // the sides on lines of their own
      "P6 ignored\n#\n# a second comment\n4 4 x\n255\n",  // rest of the magic and sides lines passed over
  };
  for (const std::string& header : layouts) {
    ResetMessageLog();
    const Decoded image = Decode(header + Samples4x4());
    ASSERT_TRUE(image.loaded) << header;
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 4);
    // Buffer row 0 is the file's fourth row, its last row the file's first.
    EXPECT_EQ(image.bytes[0], 48) << header;
    EXPECT_EQ(image.bytes[4], 48 + 4 + 1);
    EXPECT_EQ(image.bytes[36], 0);
    EXPECT_EQ(image.bytes[47], 14);
    EXPECT_EQ(LogText(), kLoading) << header;
  }
}

TEST_F(PpmReaderTest, AsciiSamplesKeepTheirLowByteAndNonNumbersCountAsZero) {
  const Decoded image = Decode("P3\n2 1\n255\n300 256 7 x 12\n-1\n");
  ASSERT_TRUE(image.loaded);
  EXPECT_EQ(image.bytes, (std::vector<int>{44, 0, 7, 0, 12, 255}));
  EXPECT_EQ(LogText(), kLoading + "\tHinweis: Hoehe=1 ist keine Zweier-Potenz");
}

TEST_F(PpmReaderTest, SamplesMissingAtTheEndOfTheFileAreZero) {
  const Decoded binary = Decode("P6\n2 2\n255\n\x01\x02\x03\x04\x05");
  ASSERT_TRUE(binary.loaded);
  // The file's top row (1 2 3 4 5 and one missing byte) lands last.
  EXPECT_EQ(binary.bytes, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 0}));
  const Decoded ascii = Decode("P3\n2 2\n255\n9 8 7\n");
  ASSERT_TRUE(ascii.loaded);
  EXPECT_EQ(ascii.bytes, (std::vector<int>{0, 0, 0, 0, 0, 0, 9, 8, 7, 0, 0, 0}));
}

TEST_F(PpmReaderTest, SidesThatAreNotPowersOfTwoFrom2To1024AreOnlyWarnedAbout) {
  struct Case {
    int width;
    int height;
    const char* warnings;
  };
  const Case cases[] = {
      {3, 4, "\tHinweis: Breite=3 ist keine Zweier-Potenz"},
      {4, 1, "\tHinweis: Hoehe=1 ist keine Zweier-Potenz"},
      {1024, 1024, ""},
      {2048, 8, "\tHinweis: Breite=2048 ist keine Zweier-Potenz"},
  };
  for (const Case& c : cases) {
    ResetMessageLog();
    std::remove("log.zov");
    const std::string sides = std::to_string(c.width) + " " + std::to_string(c.height);
    const Decoded image =
        Decode("P6\n" + sides + "\n255\n" + std::string(std::size_t(c.width) * c.height * 3, '\0'));
    EXPECT_TRUE(image.loaded) << sides;
    EXPECT_EQ(LogText(), kLoading + c.warnings) << sides;
  }
}

TEST_F(PpmReaderTest, FilesThatGiveNoImage) {
  struct Case {
    const char* content;
    const char* log;
  };
  const Case cases[] = {
      {"P5\n2 2\n255\n\x01\x02\x03\x04", "\n Textur 'a.ppm' nicht im ppm-Format."},
      {"P6\n0 4\n255\n", "\nLade Textur 'a.ppm'..."},
      {"P6\n4 -2\n255\n", "\nLade Textur 'a.ppm'..."},
      {"P6\nfour four\n255\n", "\nLade Textur 'a.ppm'..."},
      // A row of more than 2147483647 bytes: not even one row fits.
      {"P6\n99999999999999999999999999 1\n255\n",
       "\nLade Textur 'a.ppm'...\nTextur-Datei zu gross, wird deshalb nur teilweise genutzt !"},
  };
  for (const Case& c : cases) {
    ResetMessageLog();
    const Decoded image = Decode(c.content);
    EXPECT_FALSE(image.loaded) << c.content;
    EXPECT_EQ(LogText(), c.log) << c.content;
  }
}

// Rows are allocated only as far as the file's samples (and a small
// allowance for a file cut a little short) reach: a header of a few bytes
// cannot make the reader take gigabytes.
TEST_F(PpmReaderTest, RowsAreAllocatedOnlyAsFarAsTheFileReaches) {
  const std::string cut = "\nTextur-Datei zu gross, wird deshalb nur teilweise genutzt !";
  struct Case {
    std::string content;
    bool loaded;
    int height;
  };
  const Case cases[] = {
      // 24576 bytes a row: the allowance of 65536 missing samples holds two rows.
      {"P6\n8192 8192\n255\nabc", true, 2},
      {"P3\n8192 8192\n255\n1 2 3", true, 2},
      {"P6\n65535 65535\n255\nabc", false, 0},
      {"P6\n400000000 2\n255\nabc", false, 0},
      // Three full rows of samples and 4000 rows claimed: 2 more fit the allowance.
      {"P6\n8192 4000\n255\n" + std::string(3 * 24576, 'x'), true, 5},
  };
  for (const Case& c : cases) {
    ResetMessageLog();
    std::remove("log.zov");
    const Decoded image = Decode(c.content);
    EXPECT_EQ(image.loaded, c.loaded) << c.content.substr(0, 20);
    if (image.loaded) {
      EXPECT_EQ(image.height, c.height) << c.content.substr(0, 20);
    }
    EXPECT_NE(LogText().find(cut), std::string::npos) << c.content.substr(0, 20);
  }
  const Decoded image = Decode("P6\n8192 4000\n255\n" + std::string(3 * 24576, 'x'));
  EXPECT_EQ(image.bytes.back(), 0);  // the bottom row kept lies beyond the file
}

TEST_F(PpmReaderTest, OverlongHeaderTokensAreCutWithoutHarm) {
  const std::string longWord(300, 'x');
  const Decoded image = Decode("P6\n#" + longWord + " and more\n2 2\n255\n" + std::string(12, '\x07'));
  ASSERT_TRUE(image.loaded);
  EXPECT_EQ(image.bytes, std::vector<int>(12, 7));
  const Decoded notPpm = Decode("P6" + longWord + "\n2 2\n255\n");
  EXPECT_FALSE(notPpm.loaded);
}

TEST_F(PpmReaderTest, AMissingFileIsLogged) {
  int width = 5;
  int height = 5;
  EXPECT_EQ(ReadPPM("none.ppm", width, height), nullptr);
  EXPECT_EQ(LogText(), "\nPPM-Textur 'none.ppm' nicht gefunden.");
}

}  // namespace
}  // namespace zov
