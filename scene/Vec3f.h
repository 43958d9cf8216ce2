// Points, vectors, normals and colours (red, green, blue).
#pragma once

#include <cmath>

namespace zov {

struct Vec3f {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Scales the vector to unit length in place; a zero vector stays zero.
// (Inline: face sets call this and FaceNormal for every corner.)
inline void Normalize(Vec3f& v) {
  const float length = static_cast<float>(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
  if (length == 0.0f) return;
  const float factor = 1.0f / length;
  v.x *= factor;
  v.y *= factor;
  v.z *= factor;
}

// Unit normal at corner p of the triangle p, a, b: the normalised cross
// product (a - p) x (b - p). For three consecutive corners previous, p, next
// of a polygon wound counter-clockwise seen from its front, FaceNormal(p,
// next, previous) points to the viewer. Degenerate triangles give zero.
inline Vec3f FaceNormal(const Vec3f& p, const Vec3f& a, const Vec3f& b) {
  // Each difference is taken in single precision and then widened, so the
  // result matches the float arithmetic the meshes were designed with.
  const double ux = static_cast<float>(a.x - p.x);
  const double uy = static_cast<float>(a.y - p.y);
  const double uz = static_cast<float>(a.z - p.z);
  const double vx = static_cast<float>(b.x - p.x);
  const double vy = static_cast<float>(b.y - p.y);
  const double vz = static_cast<float>(b.z - p.z);
  Vec3f out{static_cast<float>(uy * vz - uz * vy), static_cast<float>(uz * vx - ux * vz),
            static_cast<float>(ux * vy - uy * vx)};
  Normalize(out);
  return out;
}

}  // namespace zov
