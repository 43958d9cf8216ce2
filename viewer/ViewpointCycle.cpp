#include "viewer/ViewpointCycle.h"

#include <cmath>
#include <string>

#include "support/MessageLog.h"
#include "viewer/ViewState.h"

namespace zov {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kSmallestFieldOfView = 1.0;   // degrees
constexpr double kLargestFieldOfView = 170.0;  // degrees

int cycleIndex = -1;

float Degrees(double radians) { return static_cast<float>(radians * kDegreesPerRadian); }

}  // namespace

// The view matrix is the inverse of the camera's placement: its rows are the
// camera's right, up and back directions. The viewer builds it from three
// angles (about X, then Y, then Z) and a translation, so the rotation is
// taken apart into those angles.
void ApplyViewpoint(const PlacedViewpoint& viewpoint) {
  const auto& r = viewpoint.right;
  const auto& u = viewpoint.up;
  const auto& b = viewpoint.back;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  const double sineY = std::fmax(-1.0, std::fmin(1.0, r[2]));
  y = Degrees(std::asin(sineY));
  if (std::fabs(sineY) < 1.0 - 1e-9) {
    x = Degrees(std::atan2(-u[2], b[2]));
    z = Degrees(std::atan2(-r[1], r[0]));
  } else {
    z = Degrees(std::atan2(u[0], u[1]));
  }
  const auto& e = viewpoint.eye;
  const auto along = [&](const std::array<double, 3>& axis) {
    return static_cast<float>(axis[0] * e[0] + axis[1] * e[1] + axis[2] * e[2]);
  };
  const double fieldOfView =
      viewpoint.node != nullptr ? viewpoint.node->fieldOfView * kDegreesPerRadian : 45.0;
  viewState.fieldOfView = std::isfinite(fieldOfView)
                              ? std::fmax(kSmallestFieldOfView, std::fmin(kLargestFieldOfView, fieldOfView))
                              : ViewState().fieldOfView;
  ResetDepthRange();
  ApplyProjection();
  // The eye translation is the eye position seen in the camera's axes.
  SetEyePosition(along(r), along(u), along(b));
  SetViewRotation(x, y, z);
}

void RestoreStartView() {
  viewState.fieldOfView = ViewState().fieldOfView;
  ResetDepthRange();
  ApplyProjection();
  SetEyePosition(0.0f, 1.0f, 80.0f);
  SetViewRotation(0.0f, 0.0f, 0.0f);
}

void StepViewpoint(const Model& model) {
  const std::vector<PlacedViewpoint> viewpoints = FindViewpoints(model.Roots());
  if (viewpoints.empty()) {
    ConsoleMessage("Dieses Modell hat keine Ansichten.");
    return;
  }
  ++cycleIndex;
  if (cycleIndex >= static_cast<int>(viewpoints.size())) {
    cycleIndex = -1;
    RestoreStartView();
    ConsoleMessage("Startansicht");
    return;
  }
  const PlacedViewpoint& chosen = viewpoints[static_cast<std::size_t>(cycleIndex)];
  ApplyViewpoint(chosen);
  const std::string& description = chosen.node->description;
  FormatMessage("Ansicht %d von %d%s%s", cycleIndex + 1, static_cast<int>(viewpoints.size()),
                description.empty() ? "" : ": ", description.c_str());
  PrintMessage();
}

void ResetViewpointCycle() {
  cycleIndex = -1;
  if (viewState.fieldOfView != ViewState().fieldOfView) {
    viewState.fieldOfView = ViewState().fieldOfView;
    ApplyProjection();
  }
}

int CurrentViewpointIndex() { return cycleIndex; }

}  // namespace zov
