// An 8-bit RGB image and its PNG file form (libpng): the window's
// screenshots, zov-render's images and the tests that compare them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zov {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel
};

// Both return false and describe the problem in `error`.
bool WritePng(const std::string& path, const RgbImage& image, std::string& error);
// Any PNG is accepted; palette, grey, 16-bit and alpha forms become 8-bit RGB.
bool ReadPng(const std::string& path, RgbImage& image, std::string& error);

}  // namespace zov
