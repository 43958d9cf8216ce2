#include <gtest/gtest.h>

#include <cmath>

#include "scene/BackgroundNode.h"

namespace zov {
namespace {

constexpr float kPi = 3.14159265f;

// The colour of the rings at an angle, between the two rings around it.
Vec3f ColourAt(const std::vector<ColourRing>& rings, float angle) {
  for (std::size_t i = 1; i < rings.size(); ++i) {
    if (rings[i].angle >= angle && rings[i - 1].angle <= angle) {
      const float span = rings[i].angle - rings[i - 1].angle;
      const float t = span > 0 ? (angle - rings[i - 1].angle) / span : 1.0f;
      const Vec3f& a = rings[i - 1].colour;
      const Vec3f& b = rings[i].colour;
      return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
  }
  return {-1, -1, -1};
}

TEST(BackgroundRings, ColoursAreInterpolatedBetweenTheirAnglesAndTheLastOneFillsTheSky) {
  const std::vector<ColourRing> sky = ColourRings({{0, 0, 1}, {1, 1, 0}}, {kPi / 2}, kPi, false);
  ASSERT_FALSE(sky.empty());
  EXPECT_FLOAT_EQ(sky.front().angle, 0.0f);
  EXPECT_FLOAT_EQ(sky.back().angle, kPi);
  EXPECT_NEAR(ColourAt(sky, kPi / 4).x, 0.5f, 1e-3);
  EXPECT_NEAR(ColourAt(sky, 3 * kPi / 4).y, 1.0f, 1e-6);
  for (std::size_t i = 1; i < sky.size(); ++i) EXPECT_LE(sky[i].angle - sky[i - 1].angle, 0.081f);
}

TEST(BackgroundRings, AGroundEndsAtItsLastAngleAndOddInputStaysBounded) {
  const std::vector<ColourRing> ground = ColourRings({{0, 1, 0}, {1, 0, 0}}, {1.0f}, kPi / 2, true);
  EXPECT_FLOAT_EQ(ground.back().angle, 1.0f);
  // No angle: a ground has no extent; a sky is one colour all over.
  EXPECT_TRUE(ColourRings({{0, 1, 0}}, {}, kPi / 2, true).empty());
  EXPECT_FLOAT_EQ(ColourRings({{0, 1, 0}}, {}, kPi, false).back().angle, kPi);
  // Falling, out of range and NaN angles are clamped to rising order; fewer
  // colours than angles repeat the last.
  const std::vector<ColourRing> odd =
      ColourRings({{1, 0, 0}}, {2.0f, 1.0f, 99.0f, std::nanf("")}, kPi / 2, true);
  for (std::size_t i = 1; i < odd.size(); ++i) EXPECT_GE(odd[i].angle, odd[i - 1].angle);
  EXPECT_LE(odd.back().angle, kPi / 2);
  EXPECT_LT(odd.size(), 40u);
  EXPECT_TRUE(ColourRings({}, {1.0f}, kPi, false).empty());
}

}  // namespace
}  // namespace zov
