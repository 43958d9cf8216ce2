/*
 * Checks ShrinkImage, which averages blocks of RGB pixels into one and writes the new sides back
 * through its width and height arguments.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "textures/ImageShrink.h"

namespace zov {
namespace {

// Copies the first width*3*height bytes as ints so gtest can compare and print them; pass the
// updated sides.
std::vector<int> Bytes(const PixelBuffer& pixels, int width, int height) {
  std::vector<int> bytes;
  for (int i = 0; i < width * 3 * height; ++i) bytes.push_back(pixels[i]);
  return bytes;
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
  // Horizontal pairs average: (0+10)/2 = 5, (20+30)/2 = 25, then 45 and 65.
  EXPECT_EQ(Bytes(shrunk, width, height), (std::vector<int>{5, 5, 5, 25, 25, 25, 45, 45, 45, 65, 65, 65}));
  // The first call overwrote the sides, so they are reset before shrinking again.
  width = 4;
  height = 2;
  shrunk = ShrinkImage(pixels.data(), width, height, 1);
  EXPECT_EQ(Bytes(shrunk, width, height), (std::vector<int>{35, 35, 35}));
}

TEST(ImageShrinkTest, BlocksAtTheEdgeAverageOnlyThePixelsTheyHold) {
  // 5 x 1 red ramp: a factor of 3 gives blocks of three and of two pixels.
  const std::array<std::uint8_t, 15> pixels = {0, 0, 7, 30, 0, 7, 60, 0, 7, 90, 0, 7, 210, 0, 7};
  int width = 5;
  int height = 1;
  PixelBuffer shrunk = ShrinkImage(pixels.data(), width, height, 2);
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  // The red samples 0, 30, 60 give 30, and 90, 210 give 150.
  EXPECT_EQ(Bytes(shrunk, width, height), (std::vector<int>{30, 0, 7, 150, 0, 7}));
}

}  // namespace
}  // namespace zov
