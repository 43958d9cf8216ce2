#include "viewer/ViewState.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace zov {

ViewState viewState;

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

// An angle of exactly 0 skips the functions so that the rotation block of an
// unturned view is the exact identity.
void SineCosine(float angle, float& s, float& c) {
  if (angle == 0.0f) {
    s = 0.0f;
    c = 1.0f;
    return;
  }
  s = static_cast<float>(std::sin(angle * kDegreesToRadians));
  c = static_cast<float>(std::cos(angle * kDegreesToRadians));
}

float WrapAngle(float angle) {
  while (angle > 360.0f) angle -= 360.0f;
  while (angle < -360.0f) angle += 360.0f;
  return angle;
}

}  // namespace

void InitView(int width, int height) {
  viewState = ViewState();
  viewState.viewMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const auto& clear = viewState.startClearColour;
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  glEnable(GL_DEPTH_TEST);
  ReshapeView(width, height);
}

void ReshapeView(int width, int height) {
  if (width != 0 && height != 0) {
    viewState.aspect = static_cast<double>(width) / static_cast<double>(height);
    glViewport(0, 0, width, height);
  }
  ApplyProjection();
}

void ApplyProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(viewState.fieldOfView, viewState.aspect, viewState.nearPlane, viewState.farPlane);
  glGetFloatv(GL_PROJECTION_MATRIX, viewState.projectionCopy.data());
  glMatrixMode(GL_MODELVIEW);
  RebuildViewMatrix();
}

void ResetDepthRange() {
  const ViewState start;
  viewState.fogStartOffset = start.fogStartOffset;
  viewState.fogEndOffset = start.fogEndOffset;
  viewState.viewScale = start.viewScale;
  if (viewState.nearPlane == start.nearPlane && viewState.farPlane == start.farPlane) return;
  viewState.nearPlane = start.nearPlane;
  viewState.farPlane = start.farPlane;
  ApplyProjection();
}

void BeginFrame() {
  glClearColor(0.6f, 0.6f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glMultMatrixf(viewState.viewMatrix.data());
}

void RebuildViewMatrix() {
  float sX, cX, sY, cY, sZ, cZ;
  SineCosine(viewState.angles[0], sX, cX);
  SineCosine(viewState.angles[1], sY, cY);
  SineCosine(viewState.angles[2], sZ, cZ);
  const auto& t = viewState.eyeTranslation;
  viewState.viewMatrix = {cY * cZ,
                          sX * sY * cZ + cX * sZ,
                          sX * sZ - cX * sY * cZ,
                          0.0f,
                          -cY * sZ,
                          cX * cZ - sX * sY * sZ,
                          cX * sY * sZ + sX * cZ,
                          0.0f,
                          sY,
                          -sX * cY,
                          cX * cY,
                          0.0f,
                          t[0],
                          t[1],
                          t[2],
                          1.0f};
}

void RotateBy(float dx, float dy, float dz) {
  auto& a = viewState.angles;
  a[0] = WrapAngle(a[0] + dx);
  a[1] = WrapAngle(a[1] + dy);
  a[2] = WrapAngle(a[2] + dz);
  RebuildViewMatrix();
}

void SetViewRotation(float x, float y, float z) {
  viewState.angles = {x, y, z};
  RotateBy(0.0f, 0.0f, 0.0f);
}

void ZoomBy(float step) {
  auto& t = viewState.eyeTranslation;
  t[2] -= step;
  viewState.viewMatrix[12] = t[0];
  viewState.viewMatrix[13] = t[1];
  viewState.viewMatrix[14] = t[2];
  viewState.eyeDistance = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
  glFogf(GL_FOG_START, viewState.eyeDistance + viewState.fogStartOffset);
  glFogf(GL_FOG_END, viewState.eyeDistance + viewState.fogEndOffset);
}

void SetEyePosition(float x, float y, float z) {
  viewState.eyeTranslation = {-x, -y, -z};
  ZoomBy(0.0f);
}

void MultiplyMatrices(Matrix4f& result, const Matrix4f& a, const Matrix4f& b) {
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; i < 4; ++i) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[4 * r + k] * b[4 * k + i];
      result[4 * r + i] = sum;
    }
  }
}

void ReportVectors(float (&xp)[3], float (&zp)[3]) {
  MultiplyMatrices(viewState.reportMatrix, viewState.projectionCopy, viewState.viewMatrix);
  const auto& n = viewState.reportMatrix;
  xp[0] = n[0];
  xp[1] = n[4];
  xp[2] = n[8];
  zp[0] = n[2];
  zp[1] = n[6];
  zp[2] = n[10];
}

}  // namespace zov
