// The PNG textures of the real models in ../shared/corpus/ decode.
#include <string>

#include "common/TestSupport.h"
#include "textures/PngReader.h"

namespace zov {
namespace {

using CorpusPngTexturesTest = TempDirTest;

TEST_F(CorpusPngTexturesTest, ThePngTexturesOfTheCorpusModelsDecode) {
  if (!FileExists(ZOV_CORPUS_DIR "/SOURCES.md")) GTEST_SKIP() << "no corpus at " ZOV_CORPUS_DIR;
  for (const char* name : {"oak.png", "tape1.front.png", "wood.4.png"}) {
    const std::string path = std::string(ZOV_CORPUS_DIR "/textures/") + name;
    int width = 0;
    int height = 0;
    PixelBuffer pixels = ReadPNG(path.c_str(), width, height);
    EXPECT_NE(pixels, nullptr) << name;
    EXPECT_GT(width, 0) << name;
    EXPECT_GT(height, 0) << name;
  }
  EXPECT_EQ(LogText().find('\t'), std::string::npos) << LogText();  // no libpng error, no warning
}

}  // namespace
}  // namespace zov
