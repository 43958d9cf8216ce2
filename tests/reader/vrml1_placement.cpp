// A VRML 1.0 matrix made into a Transform's fields places points exactly as
// the matrix does: rotations (half turns included), scales along turned
// axes, mirrors and flat scales.
#include <gtest/gtest.h>

#include <cmath>

#include "reader/Vrml1Placement.h"

namespace zov {
namespace {

struct Case {
  const char* what;
  Placement placement;
};

void ExpectSamePlacement(const Placement& want, const Placement& got, const char* what) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], 1e-5) << what << " at " << i << "," << j;
  }
}

TEST(Vrml1PlacementTest, TransformFieldsRebuildTheMatrix) {
  const Vec3f tilted{1.0f, 2.0f, -0.5f};
  const Case cases[] = {
      {"translation", Placement::Translate(1, -2, 3)},
      {"rotation", Placement::Rotate(37, tilted)},
      {"half turn", Placement::Rotate(180, {0.0f, 1.0f, 0.0f})},
      {"uniform scale", Placement::Scale({2.0f, 2.0f, 2.0f}).Then(Placement::Rotate(15, tilted))},
      {"scale along turned axes",
       Placement::Rotate(30, tilted).Then(Placement::Scale({1.0f, 3.0f, 0.5f})).Then(Placement::Rotate(-70, {0, 0, 1}))},
      {"mirror", Placement::Translate(0, 1, 0).Then(Placement::Scale({-1.0f, 1.0f, 1.0f}))},
      {"flat", Placement::Rotate(20, tilted).Then(Placement::Scale({1.0f, 0.0f, 2.0f}))},
  };
  for (const Case& c : cases) {
    TransformNode transform;
    SetTransformFromPlacement(c.placement, transform);
    ExpectSamePlacement(c.placement, TransformPlacement(transform), c.what);
  }
}

}  // namespace
}  // namespace zov
