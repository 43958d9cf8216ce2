#include "scene/ConeNode.h"

#include <GL/gl.h>

#include <cmath>

namespace zov {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// Point i of a circle at height y; from point 0 at +x the circle turns
// towards -z. The step is a whole number of degrees.
Vec3f CirclePoint(float radius, float y, int i, int segmentCount) {
  const float step = static_cast<float>((360 / segmentCount) * kRadiansPerDegree);
  const float angle = static_cast<float>(i) * step;
  return {static_cast<float>(radius * std::cos(angle)), y, static_cast<float>(-radius * std::sin(angle))};
}

void Normal(const Vec3f& n) { glNormal3f(n.x, n.y, n.z); }
void Vertex(const Vec3f& v) { glVertex3f(v.x, v.y, v.z); }

}  // namespace

ConeNode::ConeNode() {
  Build();
  type = kConeType;
}

void ConeNode::Build() {
  segmentCount = kRoundSegments;
  for (int i = 0; i < kRoundSegments; ++i) ring[i] = CirclePoint(bottomRadius, 0.0f, i, segmentCount);
  apex = {0.0f, height, 0.0f};
  bottomCentre = {0.0f, 0.0f, 0.0f};
  for (int i = 0; i < kRoundSegments; ++i) {
    normals[i] = FaceNormal(ring[i], ring[(i + 1) % kRoundSegments], apex);
  }
  normals[kRoundSegments] = FaceNormal(ring[0], ring[kRoundSegments - 1], bottomCentre);
}

void ConeNode::Draw() {
  ApplyAppearance();
  if (side) DrawSide();
  if (bottom) DrawBottom();
}

// Ring point i carries the normal of the segment that follows it; the two
// closing points keep the normal of the last segment.
void ConeNode::DrawSide() const {
  glBegin(GL_TRIANGLE_FAN);
  Normal(normals[0]);
  Vertex(apex);
  for (int i = 0; i < kRoundSegments - 1; ++i) {
    Normal(normals[i + 1]);
    Vertex(ring[i]);
  }
  Vertex(ring[kRoundSegments - 1]);
  Vertex(ring[0]);
  glEnd();
}

// The ring is walked backwards so that the base faces downwards.
void ConeNode::DrawBottom() const {
  glBegin(GL_TRIANGLE_FAN);
  Normal(normals[kRoundSegments]);
  Vertex(bottomCentre);
  Vertex(ring[0]);
  for (int i = kRoundSegments - 1; i >= 0; --i) Vertex(ring[i]);
  glEnd();
}

}  // namespace zov
