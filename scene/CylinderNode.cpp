#include "scene/CylinderNode.h"

#include <cmath>

#include "scene/RoundMesh.h"

namespace zov {

namespace {

constexpr int kBottomNormal = kRoundSegments;
constexpr int kTopNormal = kRoundSegments + 1;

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
  EndTexturing();
}

// The ring is walked backwards so that the bottom faces downwards.
void CylinderNode::DrawBottom() const {
  glBegin(GL_TRIANGLE_FAN);
  GlNormal(normals[kBottomNormal]);
  GlVertex(bottomCentre);
  GlVertex(bottomRing[0]);
  for (int i = kRoundSegments - 1; i >= 0; --i) GlVertex(bottomRing[i]);
  glEnd();
}

// Each new pair of strip vertices closes a quad; the normal sent before it
// is that quad's face normal, which flat shading shows.
void CylinderNode::DrawSide() const {
  glBegin(GL_QUAD_STRIP);
  GlNormal(normals[0]);
  GlVertex(topRing[0]);
  GlVertex(bottomRing[0]);
  GlVertex(topRing[1]);
  GlVertex(bottomRing[1]);
  for (int i = 2; i < kRoundSegments; ++i) {
    GlNormal(normals[i - 1]);
    GlVertex(topRing[i]);
    GlVertex(bottomRing[i]);
  }
  GlNormal(normals[kRoundSegments - 1]);
  GlVertex(topRing[0]);
  GlVertex(bottomRing[0]);
  glEnd();
}

void CylinderNode::DrawTop() const {
  glBegin(GL_TRIANGLE_FAN);
  GlNormal(normals[kTopNormal]);
  GlVertex(topCentre);
  for (int i = 0; i < kRoundSegments; ++i) GlVertex(topRing[i]);
  GlVertex(topRing[0]);
  glEnd();
}

}  // namespace zov
