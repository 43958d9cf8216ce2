// Plain colours of a rendered picture, for tests that probe pixels of small
// fixtures drawn without lighting and fog.
#pragma once

#include <cstddef>

#include "tools/RenderRunner.h"

namespace zov {

enum class Hue { kGrey, kRed, kGreen, kBlue, kYellow, kOther };

inline const char* Name(Hue h) {
  static const char* const names[] = {"grey", "red", "green", "blue", "yellow", "other"};
  return names[static_cast<int>(h)];
}

inline Hue HueAt(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  const int r = image.rgb[at], g = image.rgb[at + 1], b = image.rgb[at + 2];
  const auto high = [](int c) { return c > 200; };
  const auto low = [](int c) { return c < 50; };
  if (r == g && g == b) return Hue::kGrey;
  if (high(r) && low(g) && low(b)) return Hue::kRed;
  if (low(r) && high(g) && low(b)) return Hue::kGreen;
  if (low(r) && low(g) && high(b)) return Hue::kBlue;
  if (high(r) && high(g) && low(b)) return Hue::kYellow;
  return Hue::kOther;
}

struct Probe {
  int x, y;
  Hue hue;
};

}  // namespace zov
