// Normals a face set generates when the file supplies none: one per corner
// position, from the corner's own triangle, flipped for clockwise faces,
// turned to the face's side at reflex corners of non-convex faces, and
// smoothed across shared vertices within the crease angle.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "scene/IndexedFaceSetNode.h"
#include "scene/Vec3f.h"

namespace zov {

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// The slope angle of (a, b) the smoothing compares; a vertical slope is a
// right angle with the sign of b.
double Ang(double a, double b) {
  if (a != 0.0) return std::atan(b / a);
  return b >= 0.0 ? kHalfPi : -kHalfPi;
}

Vec3f Point(const float* coord, std::int32_t index) {
  const float* p = coord + 3 * static_cast<std::ptrdiff_t>(index);
  return {p[0], p[1], p[2]};
}

// One smoothing step over the given corner positions (at least two): their
// normals move to the average in each plane where they lie within the angle.
void SmoothStep(float* normals, const std::int32_t* positions, int count, double crease) {
  double sx = 0.0, sy = 0.0, sz = 0.0;
  for (int i = 0; i < count; ++i) {
    const float* n = normals + 3 * static_cast<std::ptrdiff_t>(positions[i]);
    sx += n[0];
    sy += n[1];
    sz += n[2];
  }
  const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
  if (length == 0.0) return;
  const double ax = sx / length, ay = sy / length, az = sz / length;
  const double r0 = Ang(ax, ay), r1 = Ang(ay, az), r2 = Ang(az, ax);
  for (int i = 0; i < count; ++i) {
    float* n = normals + 3 * static_cast<std::ptrdiff_t>(positions[i]);
    if (std::fabs(Ang(n[0], n[1]) - r0) < crease) n[0] = static_cast<float>(ax);
    if (std::fabs(Ang(n[1], n[2]) - r1) < crease) n[1] = static_cast<float>(ay);
    if (std::fabs(Ang(n[2], n[0]) - r2) < crease) n[2] = static_cast<float>(az);
  }
}

}  // namespace

void IndexedFaceSetNode::GenerateNormals() {
  // Zero-filled, so slots of terminators and of faces left out hold zero.
  cornerNormals.assign(3 * coordIndex.size(), 0.0f);
  normal = cornerNormals.data();
  normalsGenerated = true;
  ComputeCornerNormals();
  if (!ccw) FlipNormals();
  if (!convex) CorrectNonConvexNormals();
  if (creaseAngle != 0.0f) SmoothCreases();
}

bool IndexedFaceSetNode::FaceCoordsStored(const FaceRange& face) const {
  for (std::int32_t k = face.start; k < face.end; ++k) {
    if (coordIndex[k] >= coordEntries) return false;
  }
  return true;
}

// Each corner takes the unit normal of the triangle it forms with its two
// neighbours, so a counter-clockwise face gets normals towards the viewer.
// A face that refers to missing points keeps zero normals.
void IndexedFaceSetNode::ComputeCornerNormals() {
  const std::vector<std::int32_t>& ci = coordIndex;
  ForEachFace(ci, [&](const FaceRange& face) {
    if (!FaceCoordsStored(face)) return;
    const std::int32_t s = face.start;
    const std::int32_t m = face.end - face.start;
    for (std::int32_t k = 0; k < m; ++k) {
      const std::int32_t next = s + (k + 1) % m;
      const std::int32_t previous = s + (k + m - 1) % m;
      const Vec3f n = FaceNormal(Point(coord, ci[s + k]), Point(coord, ci[next]), Point(coord, ci[previous]));
      float* slot = cornerNormals.data() + 3 * static_cast<std::ptrdiff_t>(s + k);
      slot[0] = n.x;
      slot[1] = n.y;
      slot[2] = n.z;
    }
  });
}

void IndexedFaceSetNode::FlipNormals() {
  for (float& value : cornerNormals) value = -value;
}

// A reflex corner of a non-convex face has its triangle wound the other way;
// its normal is turned to the side of the face as a whole (the sum of the
// face's corner normals). When that sum vanishes, the sum is taken again from
// the next corner on.
void IndexedFaceSetNode::CorrectNonConvexNormals() {
  const auto n = static_cast<std::int32_t>(coordIndex.size());
  float* normals = cornerNormals.data();
  std::int32_t k = 0;
  while (k < n) {
    std::int32_t end = k;
    while (end < n && coordIndex[end] >= 0) ++end;
    double sx = 0.0, sy = 0.0, sz = 0.0;
    for (std::int32_t q = k; q < end; ++q) {
      sx += normals[3 * q];
      sy += normals[3 * q + 1];
      sz += normals[3 * q + 2];
    }
    const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
    if (length == 0.0) {
      ++k;
      continue;
    }
    sx /= length;
    sy /= length;
    sz /= length;
    for (std::int32_t q = k; q < end; ++q) {
      float* v = normals + 3 * q;
      if (v[0] * sx + v[1] * sy + v[2] * sz < 0.0) {
        v[0] = -v[0];
        v[1] = -v[1];
        v[2] = -v[2];
      }
    }
    k = end + 1;
  }
}

// Every occurrence of a vertex starts a step over itself and the next
// occurrences (at most 50 in all), on the normals as the earlier steps left
// them. The steps of different vertices touch different corners, so each
// vertex's corner positions are gathered once, in list order, and its steps
// run over that list: the same arithmetic in the same order as scanning the
// whole list for every vertex, without its quadratic cost.
void IndexedFaceSetNode::SmoothCreases() {
  std::vector<std::int32_t> vertexOf(coordIndex.size(), -1);
  std::int32_t largest = -1;
  ForEachFace(coordIndex, [&](const FaceRange& face) {
    if (!FaceCoordsStored(face)) return;
    for (std::int32_t k = face.start; k < face.end; ++k) {
      vertexOf[k] = coordIndex[k];
      if (coordIndex[k] > largest) largest = coordIndex[k];
    }
  });
  if (largest < 0) return;
  // Counting sort of the corner positions by vertex, stable in position.
  std::vector<std::int32_t> first(static_cast<std::size_t>(largest) + 2, 0);
  for (std::int32_t v : vertexOf) {
    if (v >= 0) ++first[v + 1];
  }
  for (std::size_t v = 1; v < first.size(); ++v) first[v] += first[v - 1];
  std::vector<std::int32_t> positions(static_cast<std::size_t>(first.back()));
  std::vector<std::int32_t> fill(first.begin(), first.end() - 1);
  for (std::size_t k = 0; k < vertexOf.size(); ++k) {
    if (vertexOf[k] >= 0) positions[fill[vertexOf[k]]++] = static_cast<std::int32_t>(k);
  }
  const double crease = creaseAngle;
  for (std::int32_t v = 0; v <= largest; ++v) {
    const std::int32_t end = first[v + 1];
    for (std::int32_t i = first[v]; i < end; ++i) {
      const int count = std::min(kMaxSmoothedOccurrences, end - i);
      if (count >= 2) SmoothStep(cornerNormals.data(), positions.data() + i, count, crease);
    }
  }
}

}  // namespace zov
