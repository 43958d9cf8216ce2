// A test geometry that records the model-view matrix it is drawn with, and
// an independent 4 x 4 matrix product for the expected values.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <vector>

#include "scene/GeometryNode.h"

namespace zov {

using Matrix4 = std::array<double, 16>;  // column order, as OpenGL keeps it

class MatrixProbe : public GeometryNode {
 public:
  void Draw() override {
    std::array<float, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    seen.push_back(m);
  }
  std::vector<std::array<float, 16>> seen;
};

inline Matrix4 Identity4() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

inline Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
  return r;
}

inline Matrix4 Translation(double x, double y, double z) {
  Matrix4 m = Identity4();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

inline Matrix4 Scaling(double x, double y, double z) {
  Matrix4 m = Identity4();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

// Rotation by `degrees` about the axis (normalised here), Rodrigues' formula.
inline Matrix4 Rotation(double degrees, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  x /= length;
  y /= length;
  z /= length;
  const double a = degrees * M_PI / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double t = 1.0 - c;
  Matrix4 m = Identity4();
  m[0] = t * x * x + c;
  m[1] = t * x * y + s * z;
  m[2] = t * x * z - s * y;
  m[4] = t * x * y - s * z;
  m[5] = t * y * y + c;
  m[6] = t * y * z + s * x;
  m[8] = t * x * z + s * y;
  m[9] = t * y * z - s * x;
  m[10] = t * z * z + c;
  return m;
}

}  // namespace zov
