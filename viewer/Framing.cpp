#include "viewer/Framing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "viewer/ViewState.h"

namespace zov {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
// The distance of the start camera, for which the start depth range and fog
// offsets are made.
constexpr double kStartDistance = 80.0;
// The nearest corner keeps this share of the distance in front of it, well
// beyond the near plane (1/160 of the distance).
constexpr double kNearRoom = 0.02;
// A box without extent (a single point) is seen from this distance.
constexpr double kPointDistance = 1.0;

using Vec3d = std::array<double, 3>;

// A model-space vector turned as the view turns the scene.
Vec3d Turned(const Vec3d& v) {
  const auto& m = viewState.viewMatrix;
  return {m[0] * v[0] + m[4] * v[1] + m[8] * v[2], m[1] * v[0] + m[5] * v[1] + m[9] * v[2],
          m[2] * v[0] + m[6] * v[1] + m[10] * v[2]};
}

}  // namespace

bool FrameBox(const Bounds& box) {
  if (box.empty) return false;
  const Vec3f c = box.Centre();
  const double tanY = std::tan(viewState.fieldOfView / 2.0 * kDegreesToRadians) * (1.0 - kFrameMargin);
  const double tanX = tanY * viewState.aspect;
  // The eye sits on the view axis through the centre; each corner, turned
  // into view space, needs the eye far enough for it to lie inside the
  // field of view horizontally and vertically.
  double distance = 0.0, front = 0.0, back = 0.0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3d p = Turned({((corner & 1) ? box.max.x : box.min.x) - static_cast<double>(c.x),
                            ((corner & 2) ? box.max.y : box.min.y) - static_cast<double>(c.y),
                            ((corner & 4) ? box.max.z : box.min.z) - static_cast<double>(c.z)});
    distance = std::max({distance, p[2] + std::fabs(p[0]) / tanX, p[2] + std::fabs(p[1]) / tanY});
    front = std::max(front, p[2]);
    back = std::max(back, -p[2]);
  }
  distance = std::max(distance, front * (1.0 + kNearRoom));
  if (distance <= 0.0) distance = kPointDistance;

  const ViewState start;
  const double scale = distance / kStartDistance;
  viewState.nearPlane = start.nearPlane * scale;
  viewState.farPlane = start.farPlane * scale;
  viewState.viewScale = static_cast<float>(scale);
  ApplyProjection();
  const Vec3d centre = Turned({c.x, c.y, c.z});
  SetEyePosition(static_cast<float>(centre[0]), static_cast<float>(centre[1]),
                 static_cast<float>(centre[2] + distance));
  // The fog follows the eye as the zoom keys move it; it starts just behind
  // the box.
  viewState.fogStartOffset = static_cast<float>(distance + back - viewState.eyeDistance);
  viewState.fogEndOffset =
      viewState.fogStartOffset + static_cast<float>((start.fogEndOffset - start.fogStartOffset) * scale);
  ZoomBy(0.0f);
  return true;
}

bool FrameModel(const Model& model) { return FrameBox(ComputeSceneBounds(model.Roots())); }

}  // namespace zov
