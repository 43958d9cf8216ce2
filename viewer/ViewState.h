// The camera of the object viewer: perspective projection, three rotation
// angles and the eye translation, the view matrix built from them, and the
// fixed light and fog parameters that the render options hand to OpenGL.
//
// The eye never moves: the scene is turned about its own origin (first about
// Z, then Y, then X) and then pushed away by the eye translation.
#pragma once

#include <array>

namespace zov {

using Matrix4f = std::array<float, 16>;  // OpenGL column order

struct ViewState {
  Matrix4f viewMatrix{};
  Matrix4f projectionCopy{};  // the projection as OpenGL holds it after a reshape
  Matrix4f reportMatrix{};
  double fieldOfView = 15.0;
  double aspect = 1.0;
  double nearPlane = 0.5;
  double farPlane = 500.0;
  std::array<float, 3> angles{};  // about X, Y, Z in degrees, kept within [-360, 360]
  std::array<float, 3> eyeTranslation{0.0f, -1.0f, -10.0f};
  float eyeDistance = 0.0f;
  // The size the view is made for: 1 at the start position, the framed
  // model's distance over the start distance after framing. The axes and
  // the wheel's steps go with it.
  float viewScale = 1.0f;
  float fogStartOffset = 10.0f;
  float fogEndOffset = 500.0f;
  std::array<float, 4> lightPosition{10.0f, 10.0f, 10.0f, 0.0f};
  std::array<float, 4> ambientColour{0.15f, 0.15f, 0.15f, 1.0f};
  std::array<float, 4> diffuseColour{0.85f, 0.85f, 0.85f, 1.0f};
  std::array<float, 4> fogColour{0.85f, 0.85f, 0.93f, 1.0f};
  std::array<float, 4> startClearColour{0.5f, 0.5f, 0.5f, 1.0f};
};

extern ViewState viewState;

// Sets the defaults, the start-up clear colour and the depth test, then
// reshapes to the given size.
void InitView(int width, int height);
// The reshape callback. A zero width or height keeps the previous aspect and
// viewport; the projection is rebuilt in every case.
void ReshapeView(int width, int height);
// Rebuilds the projection from the field of view, aspect and depth range.
void ApplyProjection();
// Back to the start values of the near and far planes, the fog offsets and
// the view scale, which framing a model changes; the projection is rebuilt
// only when the planes had changed.
void ResetDepthRange();
// Clears to 0.6 grey and loads the view matrix.
void BeginFrame();
void RebuildViewMatrix();
void RotateBy(float dx, float dy, float dz);
void SetViewRotation(float x, float y, float z);
// A negative step brings the scene nearer. Also sets the fog distances.
void ZoomBy(float step);
void SetEyePosition(float x, float y, float z);
void ReportVectors(float (&xp)[3], float (&zp)[3]);
void MultiplyMatrices(Matrix4f& result, const Matrix4f& a, const Matrix4f& b);

}  // namespace zov
