// Normals a face set generates when the file supplies none: one per corner
// position, from the corner's own triangle, flipped for clockwise faces;
// under "#zov:OldGeometry" also turned to the face's side at reflex corners
// of non-convex faces, and smoothed across shared vertices where the slope
// angles of each projection plane lie within the crease angle. Sets with a
// crease angle or non-convex faces otherwise follow FaceSetCreases.cpp.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/IndexedFaceSetNode.h"
#include "scene/SlopeAngle.h"
#include "scene/Vec3f.h"

namespace zov {

namespace {

Vec3f Point(const float* coord, std::int32_t index) {
  const float* p = coord + 3 * static_cast<std::ptrdiff_t>(index);
  return {p[0], p[1], p[2]};
}

// The three slope angles of a corner normal the smoothing compares, kept per
// corner position (the cheap ones) and worked out again only when the normal
// changes.
struct CornerAngles {
  double xy, yz, zx;
};

CornerAngles AnglesOf(const float* n) {
  return {CheapSlopeAngle(n[0], n[1]), CheapSlopeAngle(n[1], n[2]), CheapSlopeAngle(n[2], n[0])};
}

// Stores value in slot; true when the stored bits changed.
bool Store(float& slot, float value) {
  std::uint32_t before = 0, after = 0;
  std::memcpy(&before, &slot, sizeof before);
  std::memcpy(&after, &value, sizeof after);
  slot = value;
  return before != after;
}

// One smoothing step over the given corner positions (at least two): their
// normals move to the average in each plane where they lie within the angle.
// The comparisons read the cached angles, which are those of the current
// normals, in the order the plain rule computes them; where the cheap angles
// cannot tell, the exact ones are taken from the current normal.
void SmoothStep(float* normals, CornerAngles* angles, const std::int32_t* positions, int count,
                double crease) {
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
  // Corners that take the whole average share its angles, worked out once.
  const float average[3] = {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(az)};
  // The average's own angles, worked out once a corner needs them.
  double r0 = 0.0, r1 = 0.0, r2 = 0.0;
  bool referenceKnown = false;
  bool averageKnown = false;
  CornerAngles averageAngles{};
  auto averageOnce = [&]() -> const CornerAngles& {
    if (!averageKnown) averageAngles = AnglesOf(average);
    averageKnown = true;
    return averageAngles;
  };
  for (int i = 0; i < count; ++i) {
    float* n = normals + 3 * static_cast<std::ptrdiff_t>(positions[i]);
    // A corner that holds the average already stays as it is, whatever the
    // comparisons say.
    if (std::memcmp(n, average, sizeof average) == 0) continue;
    if (!referenceKnown) {
      r0 = CheapSlopeAngle(ax, ay);
      r1 = CheapSlopeAngle(ay, az);
      r2 = CheapSlopeAngle(az, ax);
      referenceKnown = true;
    }
    CornerAngles& a = angles[positions[i]];
    const bool x =
        WithinCrease(
            a.xy, r0, crease, [&] { return SlopeAngle(n[0], n[1]); }, [&] { return SlopeAngle(ax, ay); }) &&
        Store(n[0], average[0]);
    // The third comparison reads the angle with the new x.
    if (x) {
      a.zx = std::memcmp(&n[2], &average[2], sizeof(float)) == 0 ? averageOnce().zx
                                                                 : CheapSlopeAngle(n[2], n[0]);
    }
    const bool y =
        WithinCrease(
            a.yz, r1, crease, [&] { return SlopeAngle(n[1], n[2]); }, [&] { return SlopeAngle(ay, az); }) &&
        Store(n[1], average[1]);
    const bool z =
        WithinCrease(
            a.zx, r2, crease, [&] { return SlopeAngle(n[2], n[0]); }, [&] { return SlopeAngle(az, ax); }) &&
        Store(n[2], average[2]);
    if (!(x || y || z)) continue;
    if (std::memcmp(n, average, sizeof average) == 0) {
      a = averageOnce();
      continue;
    }
    if (x || y) a.xy = CheapSlopeAngle(n[0], n[1]);
    if (y || z) a.yz = CheapSlopeAngle(n[1], n[2]);
    if (z) a.zx = CheapSlopeAngle(n[2], n[0]);
  }
}

}  // namespace

// A convex set without crease angle keeps each corner's own triangle normal
// (the face's normal on a flat face, and on a slightly warped one a shade
// that follows it). Other sets take VRML97's crease rule, and under
// "#zov:OldGeometry" every set takes the rule zov had before: corner
// normals, turned at reflex corners, smoothed per projection plane.
void IndexedFaceSetNode::GenerateNormals() {
  if (!oldGeometry && (!convex || creaseAngle > 0.0f)) {
    GenerateCreaseNormals();
  } else {
    ComputeCornerNormals();
    if (oldGeometry && !convex) CorrectNonConvexNormals();
    if (oldGeometry && creaseAngle != 0.0f) SmoothCreases();
  }
  normal = cornerNormals.data();
  normalsGenerated = true;
}

bool IndexedFaceSetNode::FaceCoordsStored(const FaceRange& face) const {
  for (std::int32_t k = face.start; k < face.end; ++k) {
    if (coordIndex[k] >= coordEntries) return false;
  }
  return true;
}

// Each corner takes the unit normal of the triangle it forms with its two
// neighbours, so a counter-clockwise face gets normals towards the viewer;
// with ccw FALSE every slot is negated. Slots of terminators and of faces that
// refer to missing points hold zero. The buffer is written once, in order.
void IndexedFaceSetNode::ComputeCornerNormals() {
  const std::vector<std::int32_t>& ci = coordIndex;
  const float sign = ccw ? 1.0f : -1.0f;
  cornerNormals.clear();
  cornerNormals.reserve(3 * ci.size());
  auto put = [&](float x, float y, float z) {
    cornerNormals.push_back(sign * x);
    cornerNormals.push_back(sign * y);
    cornerNormals.push_back(sign * z);
  };
  ForEachFace(ci, [&](const FaceRange& face) {
    const std::int32_t s = face.start;
    const std::int32_t m = face.end - face.start;
    const bool stored = FaceCoordsStored(face);
    for (std::int32_t k = 0; k < m; ++k) {
      if (!stored) {
        put(0.0f, 0.0f, 0.0f);
        continue;
      }
      const std::int32_t next = s + (k + 1) % m;
      const std::int32_t previous = s + (k + m - 1) % m;
      const Vec3f n = FaceNormal(Point(coord, ci[s + k]), Point(coord, ci[next]), Point(coord, ci[previous]));
      put(n.x, n.y, n.z);
    }
    if (face.end < static_cast<std::int32_t>(ci.size())) put(0.0f, 0.0f, 0.0f);
  });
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
  // Kept between sets, so a large set's scratch is not faulted in afresh.
  thread_local std::vector<CornerAngles> angles;
  if (angles.size() < vertexOf.size()) angles.resize(vertexOf.size());
  const double crease = creaseAngle;
  for (std::int32_t v = 0; v <= largest; ++v) {
    const std::int32_t end = first[v + 1];
    if (end - first[v] < 2) continue;  // a lone corner is not smoothed
    for (std::int32_t i = first[v]; i < end; ++i) {
      const std::int32_t k = positions[i];
      angles[k] = AnglesOf(cornerNormals.data() + 3 * static_cast<std::ptrdiff_t>(k));
    }
    for (std::int32_t i = first[v]; i < end; ++i) {
      const int count = std::min(kMaxSmoothedOccurrences, end - i);
      if (count >= 2) SmoothStep(cornerNormals.data(), angles.data(), positions.data() + i, count, crease);
    }
  }
}

}  // namespace zov
