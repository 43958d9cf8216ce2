/*
 * Builds an Extrusion's face set. The cross-section is scaled, turned and placed in a frame at
 * each spine point, the rings are joined by quads, and flat caps close the open ends. FrameBuilder
 * derives each spine point's Y and Z axes from its neighbours, falling back to turns of +Y for a
 * straight spine. Generate then hands points, faces, texture coordinates and their own index list
 * to the face set before Prepare.
 */
#include "scene/ExtrusionNode.h"

#include <algorithm>
#include <cmath>

#include "scene/Placement.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

using Vec3d = std::array<double, 3>;

Vec3d Sub(const Vec3f& a, const Vec3f& b) {
  return {static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y, static_cast<double>(a.z) - b.z};
}
double Dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// Normalises in place; a length not above 1e-9, NaN or infinite leaves v untouched and returns
// false, which the builders read as no axis at that point.
bool Unit(Vec3d& v) {
  const double length = std::sqrt(Dot(v, v));
  if (!(length > 1e-9) || !std::isfinite(length)) return false;
  for (double& c : v) c /= length;
  return true;
}
// Exact equality: a spine counts as closed only when its last point repeats the first exactly.
bool Same(const Vec3f& a, const Vec3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The spine-aligned cross-section plane at each spine point: its X, Y and Z
// axes as the VRML rules define them.
struct Frame {
  Vec3d x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};

class FrameBuilder {
 public:
  explicit FrameBuilder(const std::vector<Vec3f>& s)
      : spine(s), n(s.size()), closed(n > 2 && Same(s.front(), s.back())) {}

  std::vector<Frame> Build() {
    std::vector<Frame> frames(n);
    std::vector<Vec3d> ys(n), zs(n);
    std::vector<bool> hasZ(n, false);
    Vec3d lastY{0, 1, 0};
    bool anyY = false;
    for (std::size_t i = 0; i < n; ++i) {
      ys[i] = YAxis(i);
      // A point with no Y direction of its own (equal neighbours) takes the last valid one, or +Y
      // before any has been found.
      if (Unit(ys[i])) {
        lastY = ys[i];
        anyY = true;
      } else {
        ys[i] = lastY;
      }
      zs[i] = ZAxis(i);
      hasZ[i] = Unit(zs[i]);
    }
    // Points without a Z axis of their own take the one before them (the
    // first one found for those at the start).
    const auto firstZ = std::find(hasZ.begin(), hasZ.end(), true);
    // No point has a Z axis, so the spine is straight and every plane is a turn of +Y; with no Y
    // axis at all, +Y is used everywhere.
    if (firstZ == hasZ.end()) return Collinear(anyY ? ys : std::vector<Vec3d>(n, Vec3d{0, 1, 0}));
    Vec3d previous = zs[static_cast<std::size_t>(firstZ - hasZ.begin())];
    for (std::size_t i = 0; i < n; ++i) {
      if (!hasZ[i]) zs[i] = previous;
      // Each Z is flipped when it points against the previous one, so the plane does not turn over
      // where the spine bends the other way.
      if (Dot(zs[i], previous) < 0) zs[i] = {-zs[i][0], -zs[i][1], -zs[i][2]};
      previous = zs[i];
      frames[i].y = ys[i];
      frames[i].z = zs[i];
      frames[i].x = Cross(ys[i], zs[i]);
      Unit(frames[i].x);
    }
    return frames;
  }

 private:
  Vec3d YAxis(std::size_t i) const {
    // On a closed spine both ends use the same chord, spine[1] - spine[n - 2], so the seam has a
    // single Y.
    if (closed && (i == 0 || i == n - 1)) return Sub(spine[1], spine[n - 2]);
    if (i == 0) return Sub(spine[1], spine[0]);
    if (i == n - 1) return Sub(spine[n - 1], spine[n - 2]);
    return Sub(spine[i + 1], spine[i - 1]);
  }

  Vec3d ZAxis(std::size_t i) const {
    if (closed && (i == 0 || i == n - 1)) return Cross(Sub(spine[1], spine[0]), Sub(spine[n - 2], spine[0]));
    // Two points make no bend, hence no Z, and Build takes the straight-spine path.
    if (n < 3) return {0, 0, 0};
    // The ends of an open spine take the axis of their neighbour.
    const std::size_t c = i == 0 ? 1 : (i == n - 1 ? n - 2 : i);
    return Cross(Sub(spine[c + 1], spine[c]), Sub(spine[c - 1], spine[c]));
  }

  // A straight spine: the plane turned from +Y to the spine's direction.
  std::vector<Frame> Collinear(const std::vector<Vec3d>& ys) const {
    std::vector<Frame> frames(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Vec3d& y = ys[i];
      Vec3d axis = Cross({0, 1, 0}, y);
      // y is unit length, so y[1] is the cosine of its angle from +Y; clamping keeps acos defined
      // against rounding.
      const double c = std::max(-1.0, std::min(1.0, y[1]));
      Placement turn;
      // Y parallel to +Y or -Y gives no axis: pointing down takes 180 degrees about X, and
      // pointing up keeps the default Placement.
      if (Unit(axis)) {
        turn = Placement::Rotate(
            std::acos(c) * kDegreesPerRadian,
            {static_cast<float>(axis[0]), static_cast<float>(axis[1]), static_cast<float>(axis[2])});
      } else if (c < 0) {
        turn = Placement::Rotate(180.0, {1.0f, 0.0f, 0.0f});
      }
      frames[i].x = turn.Direction(1, 0, 0);
      frames[i].y = y;
      frames[i].z = turn.Direction(0, 0, 1);
    }
    return frames;
  }

  const std::vector<Vec3f>& spine;
  std::size_t n;
  bool closed;
};

template <class T>
const T& Clamped(const std::vector<T>& values, std::size_t i) {
  // An index beyond the list takes its last value, so one scale or orientation serves every spine
  // point; the list must not be empty.
  return values[std::min(i, values.size() - 1)];
}

// Cumulative lengths along a polyline, divided by the whole length (all 0
// for a polyline of no length).
template <class Distance>
std::vector<float> Fractions(std::size_t count, Distance distance) {
  // For the default square cross-section each step is 2 and the total 8, giving 0, 0.25, 0.5,
  // 0.75, 1.
  std::vector<double> sums(count, 0.0);
  for (std::size_t i = 1; i < count; ++i) sums[i] = sums[i - 1] + distance(i);
  std::vector<float> result(count, 0.0f);
  const double total = count > 0 ? sums.back() : 0.0;
  if (total > 0) {
    for (std::size_t i = 0; i < count; ++i) result[i] = static_cast<float>(sums[i] / total);
  }
  return result;
}

}  // namespace

ExtrusionNode::ExtrusionNode() {
  crossSection = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
  spine = {{0, 0, 0}, {0, 1, 0}};
  scale = {{1, 1}};
  orientation = {{0, 0, 1, 0}};
  creaseAngle = 0.0f;
}

void ExtrusionNode::Generate() {
  // Fewer than two cross-section or spine points make no face; an empty scale or orientation falls
  // back to one default entry, which Clamped needs.
  if (crossSection.size() < 2 || spine.size() < 2) return;
  if (scale.empty()) scale = {{1, 1}};
  if (orientation.empty()) orientation = {{0, 0, 1, 0}};
  const long long rowSize = static_cast<long long>(crossSection.size());
  // With too many points the spine is cut to budget / rowSize rings (at least two); if even two
  // rings are over budget, nothing is generated.
  if (static_cast<long long>(spine.size()) * rowSize > kExtrusionPointBudget) {
    spine.resize(static_cast<std::size_t>(std::max(2LL, kExtrusionPointBudget / rowSize)));
    LogLine("Extrusion: zu viele Punkte; der Rest der Spine wird nicht gezeichnet.");
    if (static_cast<long long>(spine.size()) * rowSize > kExtrusionPointBudget) return;
  }
  const std::size_t rings = spine.size();
  const std::size_t ringSize = crossSection.size();
  const bool crossClosed = ringSize > 2 && crossSection.front() == crossSection.back();
  const bool spineClosed = rings > 2 && Same(spine.front(), spine.back());
  const std::vector<Frame> frames = FrameBuilder(spine).Build();

  // The points of every ring, then the cap points (a copy, so the caps keep
  // their edges whatever the crease angle).
  std::vector<float> coords;
  coords.reserve(3 * (rings + 2) * ringSize);
  for (std::size_t i = 0; i < rings; ++i) {
    const auto& s = Clamped(scale, i);
    const auto& o = Clamped(orientation, i);
    // Orientation is an axis and an angle in radians, and Placement::Rotate takes degrees.
    const Placement turn = Placement::Rotate(o[3] * kDegreesPerRadian, {o[0], o[1], o[2]});
    const Frame& f = frames[i];
    for (const auto& c : crossSection) {
      // Cross-section point (x, z), scaled by s, lies in the plane's XZ; after the orientation
      // turn it is placed at the spine point along the frame's X, Y and Z axes.
      const auto p = turn.Point(static_cast<double>(c[0]) * s[0], 0.0, static_cast<double>(c[1]) * s[1]);
      for (int k = 0; k < 3; ++k) {
        coords.push_back(static_cast<float>(spine[i].x * (k == 0) + spine[i].y * (k == 1) +
                                            spine[i].z * (k == 2) + f.x[k] * p[0] + f.y[k] * p[1] +
                                            f.z[k] * p[2]));
      }
    }
  }
  // A closed cross-section or spine reuses its first points, so normals are
  // smoothed across the seam.
  const auto point = [&](std::size_t ring, std::size_t j) {
    // A closed 5-point square maps j = 4 to 0, so the seam quad shares its points with the first
    // quad.
    if (crossClosed && j == ringSize - 1) j = 0;
    if (spineClosed && ring == rings - 1) ring = 0;
    return static_cast<std::int32_t>(ring * ringSize + j);
  };
  const auto side = [&](std::size_t ring, std::size_t j) {
    // Texture indices keep the seam's own entries, so s reaches 1 at the seam instead of jumping
    // back to 0.
    return static_cast<std::int32_t>(ring * ringSize + j);
  };

  std::vector<std::int32_t> faces, texIndex;
  for (std::size_t i = 0; i + 1 < rings; ++i) {
    for (std::size_t j = 0; j + 1 < ringSize; ++j) {
      // The quad between rings i and i + 1 and cross-section points j and j + 1 takes five
      // entries, ending with -1.
      faces.insert(faces.end(), {point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j), -1});
      texIndex.insert(texIndex.end(), {side(i, j), side(i, j + 1), side(i + 1, j + 1), side(i + 1, j), -1});
    }
  }
  // Side texture coordinates: one per ring point.
  const std::vector<float> sAlong = Fractions(ringSize, [&](std::size_t j) {
    return std::hypot(crossSection[j][0] - crossSection[j - 1][0],
                      crossSection[j][1] - crossSection[j - 1][1]);
  });
  const std::vector<float> tAlong = Fractions(rings, [&](std::size_t i) {
    const Vec3d d = Sub(spine[i], spine[i - 1]);
    return std::sqrt(Dot(d, d));
  });
  std::vector<float> tex;
  tex.reserve(2 * (rings + 1) * ringSize);
  for (std::size_t i = 0; i < rings; ++i) {
    for (std::size_t j = 0; j < ringSize; ++j) tex.insert(tex.end(), {sAlong[j], tAlong[i]});
  }
  // Caps: the cross-section's own points (without the closing repeat).
  const std::size_t capSize = crossClosed ? ringSize - 1 : ringSize;
  // Caps need at least a triangle and are left off a closed spine, whose ends meet.
  if (capSize >= 3 && !spineClosed && (beginCap || endCap)) {
    float minX = crossSection[0][0], maxX = minX, minZ = crossSection[0][1], maxZ = minZ;
    for (const auto& c : crossSection) {
      minX = std::min(minX, c[0]);
      maxX = std::max(maxX, c[0]);
      minZ = std::min(minZ, c[1]);
      maxZ = std::max(maxZ, c[1]);
    }
    // The larger side of the cross-section's box maps to 1, keeping its shape: the default square
    // from -1 to 1 gives size 2, mapping (1, 1) to (1, 1) and (-1, -1) to (0, 0).
    const float size = std::max(maxX - minX, maxZ - minZ);
    // Index of the first cap texture coordinate pair, shared by both caps.
    const auto capTex = static_cast<std::int32_t>(tex.size() / 2);
    for (std::size_t j = 0; j < capSize; ++j) {
      tex.push_back(size > 0 ? (crossSection[j][0] - minX) / size : 0.0f);
      tex.push_back(size > 0 ? (crossSection[j][1] - minZ) / size : 0.0f);
    }
    const auto addCap = [&](std::size_t ring, bool reversed) {
      // Cap points are appended copies of the ring's first capSize points, indexed from here on.
      const auto first = static_cast<std::int32_t>(coords.size() / 3);
      coords.insert(coords.end(), coords.begin() + static_cast<std::ptrdiff_t>(3 * ring * ringSize),
                    coords.begin() + static_cast<std::ptrdiff_t>(3 * (ring * ringSize + capSize)));
      for (std::size_t k = 0; k < capSize; ++k) {
        const std::size_t j = reversed ? capSize - 1 - k : k;
        faces.push_back(first + static_cast<std::int32_t>(j));
        texIndex.push_back(capTex + static_cast<std::int32_t>(j));
      }
      faces.push_back(-1);
      texIndex.push_back(-1);
    };
    // The cross-section runs counter-clockwise seen from +Y: the end cap
    // faces along the spine, the begin cap against it.
    if (beginCap) addCap(0, true);
    if (endCap) addCap(rings - 1, false);
  }
  UsePoints(std::move(coords), std::move(faces));
  UseDefaultTexCoords(std::move(tex), std::move(texIndex));
  Prepare();
}

}  // namespace zov
