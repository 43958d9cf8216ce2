#include "scene/CylinderNode.h"

#include <GL/gl.h>

#include <cmath>

namespace zov {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int kBottomNormal = kRoundSegments;
constexpr int kTopNormal = kRoundSegments + 1;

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

CylinderNode::CylinderNode() {
  Build();
  type = kCylinderType;
}

void CylinderNode::Build() {
  segmentCount = kRoundSegments;
  for (int i = 0; i < kRoundSegments; ++i) {
    topRing[i] = CirclePoint(radius, height, i, segmentCount);
    bottomRing[i] = CirclePoint(radius, -height, i, segmentCount);
  }
  bottomCentre = {0.0f, -height, 0.0f};
  topCentre = {0.0f, height, 0.0f};
  for (int i = 0; i < kRoundSegments; ++i) {
    normals[i] = FaceNormal(topRing[i], bottomRing[i], topRing[(i + 1) % kRoundSegments]);
  }
  normals[kBottomNormal] = FaceNormal(bottomRing[1], bottomRing[0], bottomCentre);
  normals[kTopNormal] = FaceNormal(topRing[0], topRing[1], topCentre);
}

void CylinderNode::Draw() {
  ApplyAppearance();
  if (bottom) DrawBottom();
  if (side) DrawSide();
  if (top) DrawTop();
}

// The ring is walked backwards so that the bottom faces downwards.
void CylinderNode::DrawBottom() const {
  glBegin(GL_TRIANGLE_FAN);
  Normal(normals[kBottomNormal]);
  Vertex(bottomCentre);
  Vertex(bottomRing[0]);
  for (int i = kRoundSegments - 1; i >= 0; --i) Vertex(bottomRing[i]);
  glEnd();
}

// Each new pair of strip vertices closes a quad; the normal sent before it
// is that quad's face normal, which flat shading shows.
void CylinderNode::DrawSide() const {
  glBegin(GL_QUAD_STRIP);
  Normal(normals[0]);
  Vertex(topRing[0]);
  Vertex(bottomRing[0]);
  Vertex(topRing[1]);
  Vertex(bottomRing[1]);
  for (int i = 2; i < kRoundSegments; ++i) {
    Normal(normals[i - 1]);
    Vertex(topRing[i]);
    Vertex(bottomRing[i]);
  }
  Normal(normals[kRoundSegments - 1]);
  Vertex(topRing[0]);
  Vertex(bottomRing[0]);
  glEnd();
}

void CylinderNode::DrawTop() const {
  glBegin(GL_TRIANGLE_FAN);
  Normal(normals[kTopNormal]);
  Vertex(topCentre);
  for (int i = 0; i < kRoundSegments; ++i) Vertex(topRing[i]);
  Vertex(topRing[0]);
  glEnd();
}

}  // namespace zov
