// Normals a face set generates by VRML97's crease rule: every face gets one
// normal, and a corner takes the average of the normals of the faces that
// meet at its point and lie within `creaseAngle` of its own face's normal
// (the angle between the two normals at most the crease angle). The result
// does not depend on the order of the faces.
//
// A face's normal is Newell's: the sum over its edges of the cross terms of
// their end points, which follows the winding of the whole outline, so a
// non-convex face (whatever the balance of its convex and reflex corners)
// and a slightly warped one get the normal of the side they face.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/IndexedFaceSetNode.h"
#include "scene/Vec3f.h"

namespace zov {

namespace {

// Two unit normals closer than this to the crease angle count as within it,
// so faces at exactly the crease angle are smoothed despite rounding.
constexpr double kCreaseTolerance = 1e-6;
constexpr double kPi = 3.141592653589793;

Vec3f NewellNormal(const float* coord, const std::vector<std::int32_t>& ci, const FaceRange& face) {
  double nx = 0.0, ny = 0.0, nz = 0.0;
  for (std::int32_t k = face.start; k < face.end; ++k) {
    const std::int32_t next = k + 1 < face.end ? k + 1 : face.start;
    const float* a = EntryAt(coord, ci[k], 3);
    const float* b = EntryAt(coord, ci[next], 3);
    nx += (static_cast<double>(a[1]) - b[1]) * (static_cast<double>(a[2]) + b[2]);
    ny += (static_cast<double>(a[2]) - b[2]) * (static_cast<double>(a[0]) + b[0]);
    nz += (static_cast<double>(a[0]) - b[0]) * (static_cast<double>(a[1]) + b[1]);
  }
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(length > 0.0)) return {};
  return {static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length)};
}

bool SameBits(const Vec3f& a, const Vec3f& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsZero(const Vec3f& n) { return n.x == 0.0f && n.y == 0.0f && n.z == 0.0f; }

}  // namespace

void IndexedFaceSetNode::ComputeFaceNormals(std::vector<Vec3f>& faceNormals,
                                            std::vector<std::int32_t>& faceOf) const {
  const float sign = ccw ? 1.0f : -1.0f;
  faceOf.assign(coordIndex.size(), -1);
  ForEachFace(coordIndex, [&](const FaceRange& face) {
    Vec3f n;
    if (face.end - face.start >= 3 && FaceCoordsStored(face)) n = NewellNormal(coord, coordIndex, face);
    faceNormals.push_back({sign * n.x, sign * n.y, sign * n.z});
    for (std::int32_t k = face.start; k < face.end; ++k) faceOf[k] = face.face;
  });
}

// Corner positions of one point are gathered once (a counting sort by point,
// stable in list order), so each corner compares its face with the faces
// at its point only. Those sums run over the point's corners in list order,
// so corners that smooth over the same faces get the same bits and share
// one vertex when the set is drawn. A point shared by more corners than
// kMaxSmoothedCorners is smoothed in runs of that many, which bounds the
// work by the list's length.
void IndexedFaceSetNode::GenerateCreaseNormals() {
  std::vector<Vec3f> faceNormals;
  std::vector<std::int32_t> faceOf;
  ComputeFaceNormals(faceNormals, faceOf);
  const std::size_t n = coordIndex.size();
  cornerNormals.assign(3 * n, 0.0f);
  auto store = [&](std::size_t k, const Vec3f& v) {
    cornerNormals[3 * k] = v.x;
    cornerNormals[3 * k + 1] = v.y;
    cornerNormals[3 * k + 2] = v.z;
  };
  if (!(creaseAngle > 0.0f)) {
    for (std::size_t k = 0; k < n; ++k) {
      if (faceOf[k] >= 0) store(k, faceNormals[faceOf[k]]);
    }
    return;
  }
  std::int32_t largest = -1;
  for (std::size_t k = 0; k < n; ++k) {
    if (faceOf[k] >= 0 && !IsZero(faceNormals[faceOf[k]])) largest = std::max(largest, coordIndex[k]);
  }
  if (largest < 0) return;
  std::vector<std::int32_t> first(static_cast<std::size_t>(largest) + 2, 0);
  auto counted = [&](std::size_t k) { return faceOf[k] >= 0 && !IsZero(faceNormals[faceOf[k]]); };
  for (std::size_t k = 0; k < n; ++k) {
    if (counted(k)) ++first[coordIndex[k] + 1];
  }
  for (std::size_t v = 1; v < first.size(); ++v) first[v] += first[v - 1];
  std::vector<std::int32_t> positions(static_cast<std::size_t>(first.back()));
  std::vector<std::int32_t> fill(first.begin(), first.end() - 1);
  for (std::size_t k = 0; k < n; ++k) {
    if (counted(k)) positions[fill[coordIndex[k]]++] = static_cast<std::int32_t>(k);
  }
  const double cosCrease =
      creaseAngle >= kPi ? -2.0 : std::cos(static_cast<double>(creaseAngle)) - kCreaseTolerance;
  for (std::int32_t v = 0; v <= largest; ++v) {
    for (std::int32_t runStart = first[v]; runStart < first[v + 1]; runStart += kMaxSmoothedCorners) {
      const std::int32_t runEnd = std::min(first[v + 1], runStart + kMaxSmoothedCorners);
      Vec3f lastFace, lastResult;
      bool haveLast = false;
      for (std::int32_t i = runStart; i < runEnd; ++i) {
        const std::int32_t k = positions[i];
        const Vec3f& own = faceNormals[faceOf[k]];
        // Corners whose faces have the same normal smooth alike.
        if (!haveLast || !SameBits(own, lastFace)) {
          double sx = 0.0, sy = 0.0, sz = 0.0;
          for (std::int32_t j = runStart; j < runEnd; ++j) {
            const Vec3f& other = faceNormals[faceOf[positions[j]]];
            const double dot = static_cast<double>(own.x) * other.x + static_cast<double>(own.y) * other.y +
                               static_cast<double>(own.z) * other.z;
            if (dot < cosCrease) continue;
            sx += other.x;
            sy += other.y;
            sz += other.z;
          }
          const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
          lastResult = length > 0.0 ? Vec3f{static_cast<float>(sx / length), static_cast<float>(sy / length),
                                            static_cast<float>(sz / length)}
                                    : own;
          lastFace = own;
          haveLast = true;
        }
        store(static_cast<std::size_t>(k), lastResult);
      }
    }
  }
}

}  // namespace zov
