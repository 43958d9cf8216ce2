/*
 * Builds and draws a Cylinder node in one of two ways. By default it draws straight from radius
 * and height each frame, with smooth radial normals and texture coordinates. With an OldMesh it
 * draws from ring points and face normals that Build precomputes, and Build must run again after
 * any change of a dimension. Draw applies the appearance, draws the enabled parts (side, top,
 * bottom) and then ends texturing. OutlinePoints returns the ring points of those same parts.
 */
#include "scene/CylinderNode.h"

#include <cmath>

#include "scene/RoundMesh.h"

namespace zov {

namespace {

// Indices into OldMesh::normals just past the side face normals: the bottom's normal comes first,
// then the top's.
constexpr int kBottomNormal = kRoundSegments;
constexpr int kTopNormal = kRoundSegments + 1;

}  // namespace

// The old defaults are set before Build, so the first old mesh is made from radius 2, height 1 and
// kRoundSegments segments; without old geometry Build does nothing.
CylinderNode::CylinderNode(bool old) {
  oldGeometry = old;
  if (old) {
    oldMesh = std::make_unique<OldMesh>();
    radius = 2.0f;
    height = 1.0f;
    segmentCount = kRoundSegments;
  }
  Build();
  type = kCylinderType;
}

void CylinderNode::Build() {
  if (!oldMesh) return;  // drawn from the numbers themselves
  OldMesh& m = *oldMesh;
  for (int i = 0; i < kRoundSegments; ++i) {
    // Old rings sit at y = +height and y = -height, so the old height is half the extent.
    m.topRing[i] = CirclePoint(radius, height, i, segmentCount);
    m.bottomRing[i] = CirclePoint(radius, -height, i, segmentCount);
  }
  m.bottomCentre = {0.0f, -height, 0.0f};
  m.topCentre = {0.0f, height, 0.0f};
  for (int i = 0; i < kRoundSegments; ++i) {
    m.normals[i] = FaceNormal(m.topRing[i], m.bottomRing[i], m.topRing[(i + 1) % kRoundSegments]);
  }
  // The bottom normal takes the first two ring points in the order opposite to the top's, so the
  // two cap normals come out opposed.
  m.normals[kBottomNormal] = FaceNormal(m.bottomRing[1], m.bottomRing[0], m.bottomCentre);
  m.normals[kTopNormal] = FaceNormal(m.topRing[0], m.topRing[1], m.topCentre);
}

std::vector<Vec3f> CylinderNode::OutlinePoints() const {
  std::vector<Vec3f> points;
  if (oldMesh) {
    // A ring is included when the side or that ring's cap is drawn; with side, top and bottom all
    // off the list stays empty.
    if (side || top) points.insert(points.end(), oldMesh->topRing.begin(), oldMesh->topRing.end());
    if (side || bottom) points.insert(points.end(), oldMesh->bottomRing.begin(), oldMesh->bottomRing.end());
    return points;
  }
  // Here the rings sit at plus and minus half the height, unlike the old mesh.
  const float half = height * 0.5f;
  for (int i = 0; i < kRoundSlices; ++i) {
    const CirclePointAt& p = UnitCircle()[i];
    if (side || top) points.push_back({radius * p.x, half, radius * p.z});
    if (side || bottom) points.push_back({radius * p.x, -half, radius * p.z});
  }
  return points;
}

void CylinderNode::Draw() {
  ApplyAppearance();
  if (oldMesh) {
    if (bottom) DrawOldBottom();
    if (side) DrawOldSide();
    if (top) DrawOldTop();
  } else {
    const bool textured = MayBeTextured();
    if (side) DrawSide();
    if (top) DrawDisc(radius, height * 0.5f, true, textured);
    if (bottom) DrawDisc(radius, -height * 0.5f, false, textured);
  }
  EndTexturing();
}

// One strip round the side; each ring point carries the radial normal, so
// smooth shading shows a round surface.
void CylinderNode::DrawSide() const {
  const bool textured = MayBeTextured();
  const float half = height * 0.5f;
  glBegin(GL_QUAD_STRIP);
  for (const CirclePointAt& p : UnitCircle()) {
    glNormal3f(p.x, 0.0f, p.z);
    // s follows the point round the circle; t is 1 on the top edge and 0 on the bottom one.
    if (textured) glTexCoord2f(p.u, 1.0f);
    glVertex3f(radius * p.x, half, radius * p.z);
    if (textured) glTexCoord2f(p.u, 0.0f);
    glVertex3f(radius * p.x, -half, radius * p.z);
  }
  glEnd();
}

// The ring is walked backwards so that the bottom faces downwards.
void CylinderNode::DrawOldBottom() const {
  const OldMesh& m = *oldMesh;
  glBegin(GL_TRIANGLE_FAN);
  GlNormal(m.normals[kBottomNormal]);
  GlVertex(m.bottomCentre);
  GlVertex(m.bottomRing[0]);
  // bottomRing[0] is sent again as the loop's last vertex, closing the fan.
  for (int i = kRoundSegments - 1; i >= 0; --i) GlVertex(m.bottomRing[i]);
  glEnd();
}

// Each new pair of strip vertices closes a quad; the normal sent before it
// is that quad's face normal, which flat shading shows.
void CylinderNode::DrawOldSide() const {
  const OldMesh& m = *oldMesh;
  glBegin(GL_QUAD_STRIP);
  // The first four vertices make quad 0, between ring points 0 and 1; after that, vertex pair i
  // closes quad i - 1.
  GlNormal(m.normals[0]);
  GlVertex(m.topRing[0]);
  GlVertex(m.bottomRing[0]);
  GlVertex(m.topRing[1]);
  GlVertex(m.bottomRing[1]);
  for (int i = 2; i < kRoundSegments; ++i) {
    GlNormal(m.normals[i - 1]);
    GlVertex(m.topRing[i]);
    GlVertex(m.bottomRing[i]);
  }
  // The last quad wraps from the last ring point back to point 0.
  GlNormal(m.normals[kRoundSegments - 1]);
  GlVertex(m.topRing[0]);
  GlVertex(m.bottomRing[0]);
  glEnd();
}

void CylinderNode::DrawOldTop() const {
  const OldMesh& m = *oldMesh;
  glBegin(GL_TRIANGLE_FAN);
  GlNormal(m.normals[kTopNormal]);
  GlVertex(m.topCentre);
  for (int i = 0; i < kRoundSegments; ++i) GlVertex(m.topRing[i]);
  // Repeating point 0 closes the fan round the top.
  GlVertex(m.topRing[0]);
  glEnd();
}

}  // namespace zov
