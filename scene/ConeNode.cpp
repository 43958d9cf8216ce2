#include "scene/ConeNode.h"

#include <cmath>

#include "scene/RoundMesh.h"

namespace zov {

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
  EndTexturing();
}

// Ring point i carries the normal of the segment that follows it; the two
// closing points keep the normal of the last segment.
void ConeNode::DrawSide() const {
  glBegin(GL_TRIANGLE_FAN);
  GlNormal(normals[0]);
  GlVertex(apex);
  for (int i = 0; i < kRoundSegments - 1; ++i) {
    GlNormal(normals[i + 1]);
    GlVertex(ring[i]);
  }
  GlVertex(ring[kRoundSegments - 1]);
  GlVertex(ring[0]);
  glEnd();
}

// The ring is walked backwards so that the base faces downwards.
void ConeNode::DrawBottom() const {
  glBegin(GL_TRIANGLE_FAN);
  GlNormal(normals[kRoundSegments]);
  GlVertex(bottomCentre);
  GlVertex(ring[0]);
  for (int i = kRoundSegments - 1; i >= 0; --i) GlVertex(ring[i]);
  glEnd();
}

}  // namespace zov
