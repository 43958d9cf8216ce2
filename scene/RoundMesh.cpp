/*
 * Precomputes one unit circle that the round primitives share and draws capping discs from it in
 * immediate mode. CirclePoint gives evenly spaced points for the older whole-degree segment
 * layout.
 */
#include "scene/RoundMesh.h"

#include <cmath>

namespace zov {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

const std::array<CirclePointAt, kRoundSlices + 1>& UnitCircle() {
  // A function-local static, so the circle is built on the first call and every later caller
  // shares the same array.
  static const std::array<CirclePointAt, kRoundSlices + 1> circle = [] {
    std::array<CirclePointAt, kRoundSlices + 1> points{};
    for (int i = 0; i < kRoundSlices; ++i) {
      const double u = static_cast<double>(i) / kRoundSlices;
      points[i] = {static_cast<float>(-std::sin(kTwoPi * u)), static_cast<float>(-std::cos(kTwoPi * u)),
                   static_cast<float>(u)};
    }
    // The seam closes on exactly the first point.
    points[kRoundSlices] = {points[0].x, points[0].z, 1.0f};
    return points;
  }();
  return circle;
}

void DrawDisc(float radius, float y, bool up, bool textured) {
  const auto& circle = UnitCircle();
  // Flips t so that the image's top lies towards -z on an up disc: the back point, z = -1, gets t
  // = 1.
  const float tSign = up ? -0.5f : 0.5f;
  glBegin(GL_TRIANGLE_FAN);
  glNormal3f(0.0f, up ? 1.0f : -1.0f, 0.0f);
  if (textured) glTexCoord2f(0.5f, 0.5f);
  glVertex3f(0.0f, y, 0.0f);
  // Counter-clockwise seen from above is the circle's own order.
  for (int k = 0; k <= kRoundSlices; ++k) {
    // A down disc walks the circle backwards, which reverses its winding.
    const CirclePointAt& p = circle[up ? k : kRoundSlices - k];
    if (textured) glTexCoord2f(0.5f + 0.5f * p.x, 0.5f + tSign * p.z);
    glVertex3f(radius * p.x, y, radius * p.z);
  }
  glEnd();
}

Vec3f CirclePoint(float radius, float y, int i, int segmentCount) {
  // Integer division: 20 segments give 18 degrees, so point 5 lies at 90 degrees, (0, y, -radius).
  const float step = static_cast<float>((360 / segmentCount) * kRadiansPerDegree);
  const float angle = static_cast<float>(i) * step;
  return {static_cast<float>(radius * std::cos(angle)), y, static_cast<float>(-radius * std::sin(angle))};
}

}  // namespace zov
