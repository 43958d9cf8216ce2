// A plain transcription of the crease smoothing as first written: for every
// vertex index, scan the whole index list for its occurrences and run a
// smoothing step from each one. Kept as the reference the face set's faster
// smoothing must match bit for bit, and as the baseline of its benchmark.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace zov {

inline double ReferenceAng(double a, double b) {
  if (a != 0.0) return std::atan(b / a);
  return b >= 0.0 ? 1.5707963267948966 : -1.5707963267948966;
}

// normals: three floats per corner position of ci, smoothed in place.
inline void ReferenceSmoothCreases(const std::vector<std::int32_t>& ci, std::vector<float>& normals,
                                   float creaseAngle) {
  const int n = static_cast<int>(ci.size());
  int largest = -1;
  for (int p = 0; p < n; ++p) {
    if (ci[p] > largest) largest = ci[p];
  }
  for (int v = 0; v <= largest; ++v) {
    for (int p = 0; p < n; ++p) {
      if (ci[p] != v) continue;
      std::vector<int> gathered;
      for (int q = p; q < n && gathered.size() < 50; ++q) {
        if (ci[q] == v) gathered.push_back(q);
      }
      if (gathered.size() < 2) continue;
      double sx = 0.0, sy = 0.0, sz = 0.0;
      for (int q : gathered) {
        sx += normals[3 * q];
        sy += normals[3 * q + 1];
        sz += normals[3 * q + 2];
      }
      const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
      if (length == 0.0) continue;
      const double ax = sx / length, ay = sy / length, az = sz / length;
      const double r0 = ReferenceAng(ax, ay), r1 = ReferenceAng(ay, az), r2 = ReferenceAng(az, ax);
      for (int q : gathered) {
        float* nq = &normals[3 * q];
        if (std::fabs(ReferenceAng(nq[0], nq[1]) - r0) < creaseAngle) nq[0] = static_cast<float>(ax);
        if (std::fabs(ReferenceAng(nq[1], nq[2]) - r1) < creaseAngle) nq[1] = static_cast<float>(ay);
        if (std::fabs(ReferenceAng(nq[2], nq[0]) - r2) < creaseAngle) nq[2] = static_cast<float>(az);
      }
    }
  }
}

}  // namespace zov
