#include "scene/RoundMesh.h"

#include <cmath>

namespace zov {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
}  // namespace

Vec3f CirclePoint(float radius, float y, int i, int segmentCount) {
  const float step = static_cast<float>((360 / segmentCount) * kRadiansPerDegree);
  const float angle = static_cast<float>(i) * step;
  return {static_cast<float>(radius * std::cos(angle)), y, static_cast<float>(-radius * std::sin(angle))};
}

}  // namespace zov
