// Which faces the tessellator is spared: a gear of 3,000 corners and a figure
// eight go to it, a small star is not checked, a star of
// 3,000 corners crossing itself everywhere is drawn as a fan.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/FaceCrossings.h"

namespace zov {
namespace {

struct Outline {
  std::vector<float> coord;
  std::vector<std::int32_t> corners;
  void Add(double x, double y) {
    corners.push_back(static_cast<std::int32_t>(corners.size()));
    coord.insert(coord.end(), {static_cast<float>(x), static_cast<float>(y), 0.0f});
  }
};

constexpr double kTurn = 6.283185307179586;

// Corners on a circle, each `step` corners on from the last.
Outline Star(int corners, int step) {
  Outline o;
  for (int i = 0; i < corners; ++i) {
    const double a = kTurn * ((i * step) % corners) / corners;
    o.Add(std::cos(a), std::sin(a));
  }
  return o;
}

Outline Gear(int corners) {
  Outline o;
  for (int i = 0; i < corners; ++i) {
    const double a = kTurn * i / corners, r = i % 2 ? 1.15 : 0.85;
    o.Add(r * std::cos(a), r * std::sin(a));
  }
  return o;
}

// A figure eight: its outline crosses itself once, in the middle.
Outline FigureEight(int corners) {
  Outline o;
  for (int i = 0; i < corners; ++i) {
    const double t = kTurn * (i + 0.5) / corners;
    o.Add(std::cos(t), std::sin(t) * std::cos(t));
  }
  return o;
}

TEST(FaceCrossingsTest, OnlyFacesCrossingThemselvesOftenAreSpared) {
  const struct {
    const char* what;
    Outline outline;
    bool tooOften;
  } cases[] = {
      {"a gear of 3000 corners", Gear(3000), false},
      {"a figure eight of 200 corners", FigureEight(200), false},
      {"a star of 63 corners, below the checked size", Star(63, 31), false},
      {"a star of 3000 corners", Star(3000, 1499), true},
      {"a star of 301 corners", Star(301, 150), true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const Outline& o = test.outline;
    EXPECT_EQ(CrossesItselfTooOften(o.coord.data(), o.corners.data(), static_cast<std::int32_t>(o.corners.size())),
              test.tooOften);
  }
}

}  // namespace
}  // namespace zov
