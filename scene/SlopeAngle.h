// The slope angles crease smoothing compares, exact and cheap.
//
// Smoothing asks, for every corner and step, whether two slope angles lie
// within the crease angle of each other. The cheap angle answers almost all
// of these questions; only where the difference comes within kSlopeAngleMargin
// of the crease angle are the exact angles worked out, so the answers are
// those of the exact angles throughout.
#pragma once

#include <cmath>

namespace zov {

constexpr double kHalfPi = 1.5707963267948966;

// atan(b / a); a vertical slope is a right angle with the sign of b.
inline double SlopeAngle(double a, double b) {
  if (a != 0.0) return std::atan(b / a);
  return b >= 0.0 ? kHalfPi : -kHalfPi;
}

// atan within 2e-8 (the odd polynomial of degree 17 from Abramowitz and
// Stegun, 4.4.49, on [-1, 1]; beyond, atan t = +-pi/2 - atan(1/t)). Not a
// number stays not a number.
inline double CheapAtan(double t) {
  const double x = std::fabs(t);
  const bool inverted = x > 1.0;
  const double u = inverted ? 1.0 / x : x;
  const double u2 = u * u;
  double p = 0.0028662257;
  p = p * u2 - 0.0161657367;
  p = p * u2 + 0.0429096138;
  p = p * u2 - 0.0752896400;
  p = p * u2 + 0.1065626393;
  p = p * u2 - 0.1420889944;
  p = p * u2 + 0.1999355085;
  p = p * u2 - 0.3333314528;
  p = p * u2 + 1.0;
  double r = p * u;
  if (inverted) r = kHalfPi - r;
  return t < 0.0 ? -r : r;
}

inline double CheapSlopeAngle(double a, double b) {
  if (a != 0.0) return CheapAtan(b / a);
  return b >= 0.0 ? kHalfPi : -kHalfPi;
}

// Far above the cheap angle's error, twice over.
constexpr double kSlopeAngleMargin = 1e-6;

// Whether |angle - reference| < crease, from the cheap angles, or from the
// exact ones (called only then) where the cheap difference is too close to
// the crease angle to tell, or not a number.
template <class ExactAngle, class ExactReference>
bool WithinCrease(double cheapAngle, double cheapReference, double crease, ExactAngle exactAngle,
                  ExactReference exactReference) {
  const double difference = std::fabs(cheapAngle - cheapReference);
  if (difference < crease - kSlopeAngleMargin) return true;
  if (difference > crease + kSlopeAngleMargin) return false;
  return std::fabs(exactAngle() - exactReference()) < crease;
}

}  // namespace zov
