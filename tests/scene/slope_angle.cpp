// The cheap slope angle stays within its error of the exact one everywhere,
// and a comparison on the crease angle's very edge gives the exact answer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/SlopeAngle.h"

namespace zov {
namespace {

TEST(SlopeAngle, CheapAngleStaysWithinATenthOfTheMargin) {
  double worst = 0.0;
  for (int i = -200000; i <= 200000; ++i) {
    const double t = i / 1000.0;  // slopes up to 200, both signs
    worst = std::fmax(worst, std::fabs(CheapAtan(t) - std::atan(t)));
    const double steep = 1.0 / (i + 0.5);  // and their inverses, near zero
    worst = std::fmax(worst, std::fabs(CheapAtan(steep) - std::atan(steep)));
  }
  EXPECT_LT(worst, kSlopeAngleMargin / 10);
  EXPECT_EQ(CheapSlopeAngle(0.0, -2.0), -kHalfPi);
  EXPECT_DOUBLE_EQ(CheapAtan(std::numeric_limits<double>::infinity()), kHalfPi);
  EXPECT_TRUE(std::isnan(CheapAtan(std::nan(""))));
}

// Crease angles exactly at, just above and just below the exact difference
// of two slope angles: only the strict "less than" of the exact angles holds.
TEST(SlopeAngle, ComparisonOnTheEdgeTakesTheExactAngles) {
  const double slopes[][4] = {{1.0, 0.3, 0.7, 0.9}, {0.2, -0.9, 0.5, 0.5}, {-0.4, 0.1, 0.0, 1.0}};
  for (const auto& s : slopes) {
    const double exact = std::fabs(SlopeAngle(s[0], s[1]) - SlopeAngle(s[2], s[3]));
    for (double crease : {std::nextafter(exact, 0.0), exact, std::nextafter(exact, 4.0), exact + 1e-7,
                          exact - 1e-7, exact + 0.1, exact - 0.1}) {
      const bool expected = exact < crease;
      EXPECT_EQ(WithinCrease(
                    CheapSlopeAngle(s[0], s[1]), CheapSlopeAngle(s[2], s[3]), crease,
                    [&] { return SlopeAngle(s[0], s[1]); }, [&] { return SlopeAngle(s[2], s[3]); }),
                expected)
          << crease - exact;
    }
  }
}

}  // namespace
}  // namespace zov
