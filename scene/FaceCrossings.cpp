#include "scene/FaceCrossings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace zov {

namespace {

using Point = std::array<double, 2>;

// The corners in the plane of the face: the coordinate axis its normal
// points along most is dropped.
std::vector<Point> Flatten(const float* coord, const std::int32_t* corners, std::int32_t count) {
  std::array<double, 3> n{};
  for (std::int32_t k = 0; k < count; ++k) {
    const float* a = coord + 3 * static_cast<std::size_t>(corners[k]);
    const float* b = coord + 3 * static_cast<std::size_t>(corners[(k + 1) % count]);
    n[0] += (static_cast<double>(a[1]) - b[1]) * (static_cast<double>(a[2]) + b[2]);
    n[1] += (static_cast<double>(a[2]) - b[2]) * (static_cast<double>(a[0]) + b[0]);
    n[2] += (static_cast<double>(a[0]) - b[0]) * (static_cast<double>(a[1]) + b[1]);
  }
  const int drop = std::fabs(n[0]) >= std::fabs(n[1]) && std::fabs(n[0]) >= std::fabs(n[2])
                       ? 0
                       : (std::fabs(n[1]) >= std::fabs(n[2]) ? 1 : 2);
  const int u = drop == 0 ? 1 : 0, v = drop == 2 ? 1 : 2;
  std::vector<Point> points(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) {
    const float* p = coord + 3 * static_cast<std::size_t>(corners[k]);
    points[static_cast<std::size_t>(k)] = {p[u], p[v]};
  }
  return points;
}

double Side(const Point& a, const Point& b, const Point& c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Whether the segments a-b and c-d cross at a point inside both.
bool Cross(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double s1 = Side(a, b, c), s2 = Side(a, b, d), s3 = Side(c, d, a), s4 = Side(c, d, b);
  return ((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0)) && ((s3 > 0 && s4 < 0) || (s3 < 0 && s4 > 0));
}

}  // namespace

bool CrossesItselfTooOften(const float* coord, const std::int32_t* corners, std::int32_t count) {
  if (count < kCheckedFaceCorners) return false;
  const std::vector<Point> points = Flatten(coord, corners, count);
  Point low = points[0], high = points[0];
  for (const Point& p : points)
    for (int i = 0; i < 2; ++i) {
      low[i] = std::min(low[i], p[i]);
      high[i] = std::max(high[i], p[i]);
    }
  const auto side = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  const auto cellOf = [&](double x, int axis) {
    const double extent = high[axis] - low[axis];
    if (!(extent > 0)) return std::size_t{0};
    return std::min(side - 1, static_cast<std::size_t>((x - low[axis]) / extent * static_cast<double>(side)));
  };
  // Each edge goes into the cells of its bounding box; past these many
  // entries or comparisons the face counts as crossing too often.
  const std::size_t maxEntries = 64 * static_cast<std::size_t>(count) + (1 << 16);
  const std::size_t maxComparisons = 256 * static_cast<std::size_t>(count) + (1 << 22);
  std::vector<std::vector<std::int32_t>> cells(side * side);
  std::size_t entries = 0;
  for (std::int32_t e = 0; e < count; ++e) {
    const Point& a = points[static_cast<std::size_t>(e)];
    const Point& b = points[static_cast<std::size_t>((e + 1) % count)];
    const std::size_t x0 = cellOf(std::min(a[0], b[0]), 0), x1 = cellOf(std::max(a[0], b[0]), 0);
    const std::size_t y0 = cellOf(std::min(a[1], b[1]), 1), y1 = cellOf(std::max(a[1], b[1]), 1);
    entries += (x1 - x0 + 1) * (y1 - y0 + 1);
    if (entries > maxEntries) return true;
    for (std::size_t y = y0; y <= y1; ++y)
      for (std::size_t x = x0; x <= x1; ++x) cells[y * side + x].push_back(e);
  }
  std::size_t comparisons = 0;
  int crossings = 0;
  for (const auto& cell : cells) {
    for (std::size_t i = 0; i < cell.size(); ++i) {
      for (std::size_t j = i + 1; j < cell.size(); ++j) {
        if (++comparisons > maxComparisons) return true;
        const std::int32_t e = cell[i], f = cell[j];
        const auto at = [&](std::int32_t k) { return points[static_cast<std::size_t>(k % count)]; };
        // A pair may share several cells and count more than once: the
        // bound is on the tessellator's work, not an exact count.
        if (Cross(at(e), at(e + 1), at(f), at(f + 1)) && ++crossings > kMaxTessellatedCrossings) return true;
      }
    }
  }
  return false;
}

}  // namespace zov
