// Points, vectors, normals and colours (red, green, blue).
#pragma once

namespace zov {

struct Vec3f {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Scales the vector to unit length in place; a zero vector stays zero.
void Normalize(Vec3f& v);

// Unit normal at corner p of the triangle p, a, b: the normalised cross
// product (a - p) x (b - p). For three consecutive corners previous, p, next
// of a polygon wound counter-clockwise seen from its front, FaceNormal(p,
// next, previous) points to the viewer. Degenerate triangles give zero.
Vec3f FaceNormal(const Vec3f& p, const Vec3f& a, const Vec3f& b);

}  // namespace zov
