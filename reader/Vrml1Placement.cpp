/*
 * Turns VRML 1.0 transform nodes into Placements and splits a Placement back into the translation,
 * rotation, scale and scale orientation of a TransformNode. Vrml1NodePlacement picks the reader
 * for each transform kind, with TransformOf composing a Transform's fields in VRML's order.
 * SetTransformFromPlacement takes the translation column as it stands and splits the 3×3 part by
 * singular values: SymmetricEigen gives V and the squared scales from MᵀM, U follows from M·V·Σ⁻¹,
 * and AxisAngle turns the rotations U·Vᵀ and V into degrees about an axis.
 */
#include "reader/Vrml1Placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "reader/Vrml1Tree.h"

namespace zov {

namespace {

// The file gives angles in radians; Placement::Rotate is handed degrees, so every angle passes
// through this factor.
constexpr double kDegreesPerRadian = 57.29577951308232;
// Scales and angles closer to their neutral value than this are left out.
constexpr double kNeutral = 1e-7;

using Matrix3 = std::array<std::array<double, 3>, 3>;

// Numbers past the end of the list read as 0, so {1, 2} at 0 gives (1, 2, 0).
Vec3f VectorOf(const std::vector<float>& n, std::size_t at) {
  return {n.size() > at ? n[at] : 0.0f, n.size() > at + 1 ? n[at + 1] : 0.0f, n.size() > at + 2 ? n[at + 2] : 0.0f};
}

// "axis angle" in radians, as the file gives it.
Placement RotationOf(const std::vector<float>& n) {
  // Fewer than the four numbers of axis and angle leave the identity.
  if (n.size() < 4) return {};
  return Placement::Rotate(n[3] * kDegreesPerRadian, VectorOf(n, 0));
}

Placement TranslationOf(const Vrml1Value* value) {
  if (value == nullptr) return {};
  const Vec3f t = VectorOf(value->numbers, 0);
  return Placement::Translate(t.x, t.y, t.z);
}

// Fewer than three numbers give the identity, never a zero scale that would flatten the children.
Placement ScaleOf(const Vrml1Value* value) {
  if (value == nullptr || value->numbers.size() < 3) return {};
  return Placement::Scale(VectorOf(value->numbers, 0));
}

// The rotation by the negated angle about the same axis, which undoes it; with `rotation` false it
// is the identity.
Placement Inverse(const Vec3f& axis, float angle, bool rotation) {
  if (!rotation) return {};
  return Placement::Rotate(-angle * kDegreesPerRadian, axis);
}

// T · C · R · SO · S · SO⁻¹ · C⁻¹, as VRML composes a Transform.
Placement TransformOf(const Vrml1Node& node) {
  // The Then calls run in the order of the formula above; an absent or short scaleOrientation is
  // left out on both sides so the pair always cancels, while a missing center still adds two zero
  // translations that cancel.
  const Vrml1Value* center = node.Field("center");
  const Vrml1Value* orientation = node.Field("scaleOrientation");
  const Vrml1Value* rotation = node.Field("rotation");
  Placement p = TranslationOf(node.Field("translation")).Then(TranslationOf(center));
  if (rotation != nullptr) p = p.Then(RotationOf(rotation->numbers));
  const bool oriented = orientation != nullptr && orientation->numbers.size() >= 4;
  if (oriented) p = p.Then(RotationOf(orientation->numbers));
  p = p.Then(ScaleOf(node.Field("scaleFactor")));
  if (oriented) p = p.Then(Inverse(VectorOf(orientation->numbers, 0), orientation->numbers[3], true));
  if (center != nullptr) {
    const Vec3f c = VectorOf(center->numbers, 0);
    p = p.Then(Placement::Translate(-c.x, -c.y, -c.z));
  }
  return p;
}

// The file writes the matrix row by row for row vectors (the translation in
// the last row); a placement acts on column points, so it is transposed.
Placement MatrixOf(const Vrml1Value* value) {
  // p.m[i][j] takes number j·4+i, so the translation x in m[0][3] is number 12; the file's fourth
  // column (numbers 3, 7, 11, 15) is never read. Fewer than sixteen numbers give the identity.
  Placement p;
  if (value == nullptr || value->numbers.size() < 16) return p;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) p.m[i][j] = value->numbers[static_cast<std::size_t>(j * 4 + i)];
  }
  return p;
}

// Eigenvalues and eigenvectors (the columns of `vectors`) of a symmetric
// matrix, by Jacobi rotations.
void SymmetricEigen(Matrix3 a, std::array<double, 3>& values, Matrix3& vectors) {
  // `a` is a copy, so the caller's matrix is untouched; each rotation zeroes a[p][q] and is
  // multiplied into `vectors`. The loop stops once the off-diagonal squares sum below 1e-30, or
  // after 50 sweeps. The eigenvalues come out unsorted.
  vectors = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int sweep = 0; sweep < 50; ++sweep) {
    const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    if (off < 1e-30) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (std::fabs(a[p][q]) < 1e-300) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < 3; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = vectors[k][p], vkq = vectors[k][q];
          vectors[k][p] = c * vkp - s * vkq;
          vectors[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  for (int i = 0; i < 3; ++i) values[i] = a[i][i];
}

double Determinant(const Matrix3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void NegateColumn(Matrix3& m, int column) {
  for (int k = 0; k < 3; ++k) m[k][column] = -m[k][column];
}

// Column c of `m` as the cross product of the other two.
void CompleteColumn(Matrix3& m, int c) {
  const int a = (c + 1) % 3, b = (c + 2) % 3;
  m[0][c] = m[1][a] * m[2][b] - m[2][a] * m[1][b];
  m[1][c] = m[2][a] * m[0][b] - m[0][a] * m[2][b];
  m[2][c] = m[0][a] * m[1][b] - m[1][a] * m[0][b];
}

// The rotation a proper orthogonal matrix makes, as degrees about an axis
// (through its quaternion, which stays accurate near half turns).
void AxisAngle(const Matrix3& r, Vec3f& axis, double& degrees) {
  // The branch is chosen by the largest of trace and diagonal so that `s` stays far from zero. For
  // a quarter turn about z, r = [[0,-1,0],[1,0,0],[0,0,1]], the trace is 1, s = 2√2, w = z ≈
  // 0.707, and degrees = 2·atan2(0.707, 0.707)·57.3 = 90.
  double w, x, y, z;
  const double trace = r[0][0] + r[1][1] + r[2][2];
  if (trace > 0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    w = s / 4, x = (r[2][1] - r[1][2]) / s, y = (r[0][2] - r[2][0]) / s, z = (r[1][0] - r[0][1]) / s;
  } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    const double s = std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]) * 2.0;
    w = (r[2][1] - r[1][2]) / s, x = s / 4, y = (r[0][1] + r[1][0]) / s, z = (r[0][2] + r[2][0]) / s;
  } else if (r[1][1] > r[2][2]) {
    const double s = std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]) * 2.0;
    w = (r[0][2] - r[2][0]) / s, x = (r[0][1] + r[1][0]) / s, y = s / 4, z = (r[1][2] + r[2][1]) / s;
  } else {
    const double s = std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]) * 2.0;
    w = (r[1][0] - r[0][1]) / s, x = (r[0][2] + r[2][0]) / s, y = (r[1][2] + r[2][1]) / s, z = s / 4;
  }
  const double length = std::sqrt(x * x + y * y + z * z);
  degrees = 0.0;
  axis = {0.0f, 0.0f, 1.0f};
  // No measurable rotation gives 0 degrees about z.
  if (length < kNeutral) return;
  degrees = 2.0 * std::atan2(length, w) * kDegreesPerRadian;
  axis = {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

}  // namespace

Placement Vrml1NodePlacement(const Vrml1Node& node) {
  switch (node.type) {
    case Vrml1Type::kTranslation:
      return TranslationOf(node.Field("translation"));
    case Vrml1Type::kRotation: {
      const Vrml1Value* rotation = node.Field("rotation");
      return rotation == nullptr ? Placement() : RotationOf(rotation->numbers);
    }
    case Vrml1Type::kScale:
      return ScaleOf(node.Field("scaleFactor"));
    case Vrml1Type::kTransform:
      return TransformOf(node);
    case Vrml1Type::kMatrixTransform:
      return MatrixOf(node.Field("matrix"));
    default:
      return {};
  }
}

// Exact comparison with a default Placement, with no tolerance: a matrix off by rounding counts as
// not the identity.
bool IsIdentity(const Placement& placement) {
  const Placement identity;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (placement.m[i][j] != identity.m[i][j]) return false;
    }
  }
  return true;
}

void SetTransformFromPlacement(const Placement& placement, TransformNode& transform) {
  const auto& m = placement.m;
  transform.SetTranslation(
      {static_cast<float>(m[0][3]), static_cast<float>(m[1][3]), static_cast<float>(m[2][3])});
  // The linear part M as doubles; the translation was taken from the last column above.
  Matrix3 linear;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) linear[i][j] = m[i][j];
  }
  // Mᵀ·M = V·Σ²·Vᵀ; then U = M·V·Σ⁻¹, and M = (U·Vᵀ)·(V·Σ·Vᵀ).
  Matrix3 gram{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) gram[i][j] += linear[k][i] * linear[k][j];
    }
  }
  std::array<double, 3> squares{};
  Matrix3 v;
  SymmetricEigen(gram, squares, v);
  // V must be a proper rotation, since AxisAngle later reads the scale orientation from it.
  if (Determinant(v) < 0) NegateColumn(v, 2);
  std::array<double, 3> sigma{};
  Matrix3 u{};
  int flat = -1;  // a column with no extent
  for (int c = 0; c < 3; ++c) {
    // max keeps a small negative eigenvalue from rounding out of sqrt.
    sigma[c] = std::sqrt(std::max(squares[c], 0.0));
    if (sigma[c] < kNeutral) {
      flat = c;
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) u[i][c] += linear[i][k] * v[k][c];
      u[i][c] /= sigma[c];
    }
  }
  // A flat column has no M·v to divide, so it is made the cross product of the other two, keeping
  // U orthogonal.
  if (flat >= 0) CompleteColumn(u, flat);
  // Negating a column of U and the matching singular value together leaves U·Σ·Vᵀ unchanged. For a
  // mirror diag(1, 1, −1), V = U·… gives U = diag(1, 1, −1) with all sigma 1; column 2 flips, U
  // becomes the identity and the scale becomes (1, 1, −1).
  if (Determinant(u) < 0) {
    // A mirror: one scale turns negative.
    const int c = flat >= 0 ? flat : 2;
    NegateColumn(u, c);
    sigma[c] = -sigma[c];
  }
  // r = U·Vᵀ, the rotation left after the scale.
  Matrix3 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) r[i][j] += u[i][k] * v[j][k];
    }
  }
  Vec3f axis;
  double degrees = 0.0;
  AxisAngle(r, axis, degrees);
  if (degrees > kNeutral) transform.SetRotation(static_cast<float>(degrees), axis);
  const Vec3f scale{static_cast<float>(sigma[0]), static_cast<float>(sigma[1]), static_cast<float>(sigma[2])};
  const bool uniform = std::fabs(sigma[0] - sigma[1]) < kNeutral && std::fabs(sigma[1] - sigma[2]) < kNeutral;
  // A uniform scale of 1 sets no scale at all; a uniform scale such as (2, 2, 2) sets the scale
  // but no orientation, since every axis scales alike.
  if (std::fabs(sigma[0] - 1) < kNeutral && uniform) return;
  transform.SetScale(scale);
  if (uniform) return;
  AxisAngle(v, axis, degrees);
  if (degrees > kNeutral) transform.SetScaleOrientation(static_cast<float>(degrees), axis);
}

}  // namespace zov
