#include "scene/ConeNode.h"

#include <cmath>

#include "scene/RoundMesh.h"

namespace zov {

ConeNode::ConeNode(bool old) {
  oldGeometry = old;
  if (old) {
    oldMesh = std::make_unique<OldMesh>();
    bottomRadius = 2.0f;
    height = 1.0f;
    segmentCount = kRoundSegments;
  }
  Build();
  type = kConeType;
}

void ConeNode::Build() {
  if (!oldMesh) return;  // drawn from the numbers themselves
  OldMesh& m = *oldMesh;
  for (int i = 0; i < kRoundSegments; ++i) m.ring[i] = CirclePoint(bottomRadius, 0.0f, i, segmentCount);
  m.apex = {0.0f, height, 0.0f};
  m.bottomCentre = {0.0f, 0.0f, 0.0f};
  for (int i = 0; i < kRoundSegments; ++i) {
    m.normals[i] = FaceNormal(m.ring[i], m.ring[(i + 1) % kRoundSegments], m.apex);
  }
  m.normals[kRoundSegments] = FaceNormal(m.ring[0], m.ring[kRoundSegments - 1], m.bottomCentre);
}

std::vector<Vec3f> ConeNode::OutlinePoints() const {
  std::vector<Vec3f> points;
  if (oldMesh) {
    if (side || bottom) points.insert(points.end(), oldMesh->ring.begin(), oldMesh->ring.end());
    if (side) points.push_back(oldMesh->apex);
    return points;
  }
  const float half = height * 0.5f;
  if (side || bottom) {
    for (int i = 0; i < kRoundSlices; ++i) {
      const CirclePointAt& p = UnitCircle()[i];
      points.push_back({bottomRadius * p.x, -half, bottomRadius * p.z});
    }
  }
  if (side) points.push_back({0.0f, half, 0.0f});
  return points;
}

void ConeNode::Draw() {
  ApplyAppearance();
  if (oldMesh) {
    if (side) DrawOldSide();
    if (bottom) DrawOldBottom();
  } else {
    if (side) DrawSide();
    if (bottom) DrawDisc(bottomRadius, -height * 0.5f, false, MayBeTextured());
  }
  EndTexturing();
}

// One triangle per segment. A ring point carries the normal of the slanted
// surface above it, so smooth shading shows a round cone; the apex of each
// triangle carries the normal and texture column of the segment's middle.
void ConeNode::DrawSide() const {
  const bool textured = MayBeTextured();
  const float half = height * 0.5f;
  // At ring direction (x, z) the surface normal is (h x, r, h z) normalised:
  // the wider the cone against its height, the more it looks up.
  const double slant =
      std::sqrt(static_cast<double>(height) * height + static_cast<double>(bottomRadius) * bottomRadius);
  const float out = slant > 0.0 ? static_cast<float>(height / slant) : 0.0f;
  const float up = slant > 0.0 ? static_cast<float>(bottomRadius / slant) : 1.0f;
  const auto& circle = UnitCircle();
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < kRoundSlices; ++i) {
    const CirclePointAt& a = circle[i];
    const CirclePointAt& b = circle[i + 1];
    float mx = a.x + b.x;
    float mz = a.z + b.z;
    const float m = std::sqrt(mx * mx + mz * mz);
    if (m > 0.0f) {
      mx /= m;
      mz /= m;
    }
    glNormal3f(out * mx, up, out * mz);
    if (textured) glTexCoord2f(0.5f * (a.u + b.u), 1.0f);
    glVertex3f(0.0f, half, 0.0f);
    for (const CirclePointAt* p : {&a, &b}) {
      glNormal3f(out * p->x, up, out * p->z);
      if (textured) glTexCoord2f(p->u, 0.0f);
      glVertex3f(bottomRadius * p->x, -half, bottomRadius * p->z);
    }
  }
  glEnd();
}

// Ring point i carries the normal of the segment that follows it; the two
// closing points keep the normal of the last segment.
void ConeNode::DrawOldSide() const {
  const OldMesh& m = *oldMesh;
  glBegin(GL_TRIANGLE_FAN);
  GlNormal(m.normals[0]);
  GlVertex(m.apex);
  for (int i = 0; i < kRoundSegments - 1; ++i) {
    GlNormal(m.normals[i + 1]);
    GlVertex(m.ring[i]);
  }
  GlVertex(m.ring[kRoundSegments - 1]);
  GlVertex(m.ring[0]);
  glEnd();
}

// The ring is walked backwards so that the base faces downwards.
void ConeNode::DrawOldBottom() const {
  const OldMesh& m = *oldMesh;
  glBegin(GL_TRIANGLE_FAN);
  GlNormal(m.normals[kRoundSegments]);
  GlVertex(m.bottomCentre);
  GlVertex(m.ring[0]);
  for (int i = kRoundSegments - 1; i >= 0; --i) GlVertex(m.ring[i]);
  glEnd();
}

}  // namespace zov
