#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "textures/ImageShrink.h"

namespace zov {
namespace {

std::vector<int> Bytes(const PixelBuffer& pixels, int width, int height) {
  return std::vector<int>(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * 3 * height);
}

TEST(ImageShrinkTest, EachNewPixelIsTheMeanOfItsBlock) {
  // 4 x 2, grey levels 0 10 20 30 / 40 50 60 70 (each pixel's three samples alike).
  std::vector<std::uint8_t> pixels;
  for (int value : {0, 10, 20, 30, 40, 50, 60, 70})
    pixels.insert(pixels.end(), 3, static_cast<std::uint8_t>(value));
  int width = 4;
  int height = 2;
  PixelBuffer shrunk = ShrinkImage(pixels.data(), width, height, 2);
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(Bytes(shrunk, width, height), (std::vector<int>{5, 5, 5, 25, 25, 25, 45, 45, 45, 65, 65, 65}));
  width = 4;
  height = 2;
  shrunk = ShrinkImage(pixels.data(), width, height, 1);
  EXPECT_EQ(Bytes(shrunk, width, height), (std::vector<int>{35, 35, 35}));
}

TEST(ImageShrinkTest, BlocksAtTheEdgeAverageOnlyThePixelsTheyHold) {
  // 5 x 1 red ramp: a factor of 3 gives blocks of three and of two pixels.
  std::vector<std::uint8_t> pixels;
  for (int value : {0, 30, 60, 90, 210})
    pixels.insert(pixels.end(), {static_cast<std::uint8_t>(value), 0, 7});
  int width = 5;
  int height = 1;
  PixelBuffer shrunk = ShrinkImage(pixels.data(), width, height, 2);
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  EXPECT_EQ(Bytes(shrunk, width, height), (std::vector<int>{30, 0, 7, 150, 0, 7}));
}

}  // namespace
}  // namespace zov
