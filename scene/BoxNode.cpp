#include "scene/BoxNode.h"

#include "scene/RoundMesh.h"

namespace zov {

BoxNode::BoxNode(bool old) {
  oldGeometry = old;
  SetSize(2.0f, 2.0f, 2.0f);
  type = kBoxType;
}

void BoxNode::SetSize(float sx, float sy, float sz) {
  const float hx = sx * 0.5f;
  const float hy = sy * 0.5f;
  const float hz = sz * 0.5f;
  corners = {{{-hx, -hy, hz},
              {hx, -hy, hz},
              {hx, hy, hz},
              {-hx, hy, hz},
              {-hx, -hy, -hz},
              {hx, -hy, -hz},
              {hx, hy, -hz},
              {-hx, hy, -hz}}};
  texCoords = {{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}};
  const auto& c = corners;
  faceNormals[kBoxFront] = FaceNormal(c[0], c[1], c[3]);
  faceNormals[kBoxRight] = FaceNormal(c[1], c[5], c[6]);
  faceNormals[kBoxBack] = FaceNormal(c[5], c[4], c[6]);
  faceNormals[kBoxLeft] = FaceNormal(c[4], c[0], c[7]);
  faceNormals[kBoxBottom] = FaceNormal(c[4], c[5], c[0]);
  faceNormals[kBoxTop] = FaceNormal(c[3], c[2], c[6]);
}

namespace {

void Corner(const std::array<float, 2>& t, const Vec3f& c) {
  glTexCoord2fv(t.data());
  glVertex3f(c.x, c.y, c.z);
}

}  // namespace

void BoxNode::Draw() {
  ApplyAppearance();
  if (oldGeometry) {
    DrawOld();
  } else {
    DrawFaces();
  }
  EndTexturing();
}

// The corners of each face counter-clockwise seen from outside, starting at
// the one that takes the image's bottom left corner.
void BoxNode::DrawFaces() const {
  static constexpr int kFaceCorners[6][4] = {
      {0, 1, 2, 3},  // front: +x to the right, +y up
      {1, 5, 6, 2},  // right: -z to the right
      {5, 4, 7, 6},  // back: -x to the right
      {4, 0, 3, 7},  // left: +z to the right
      {4, 5, 1, 0},  // bottom: +x to the right, +z up
      {3, 2, 6, 7},  // top: +x to the right, -z up
  };
  const bool textured = MayBeTextured();
  glBegin(GL_QUADS);
  for (int face = 0; face < 6; ++face) {
    GlNormal(faceNormals[face]);
    for (int k = 0; k < 4; ++k) {
      if (textured) glTexCoord2fv(texCoords[k].data());
      GlVertex(corners[kFaceCorners[face][k]]);
    }
  }
  glEnd();
}

void BoxNode::DrawOld() const {
  const auto& c = corners;
  const auto& t = texCoords;
  const auto& n = faceNormals;
  // One strip runs round the front, top, back and bottom faces. Its shared
  // vertices carry the normal of the face drawn before, so smooth shading
  // blends the lighting across those edges.
  glBegin(GL_QUAD_STRIP);
  GlNormal(n[kBoxFront]);
  Corner(t[0], c[0]);
  Corner(t[1], c[1]);
  Corner(t[3], c[3]);
  Corner(t[2], c[2]);
  GlNormal(n[kBoxTop]);
  Corner(t[3], c[7]);
  Corner(t[2], c[6]);
  GlNormal(n[kBoxBack]);
  Corner(t[3], c[4]);
  Corner(t[2], c[5]);
  GlNormal(n[kBoxBottom]);
  Corner(t[3], c[0]);
  Corner(t[2], c[1]);
  glEnd();

  glBegin(GL_QUADS);
  GlNormal(n[kBoxLeft]);
  Corner(t[1], c[0]);
  Corner(t[2], c[3]);
  Corner(t[3], c[7]);
  Corner(t[0], c[4]);
  GlNormal(n[kBoxRight]);
  Corner(t[1], c[5]);
  Corner(t[2], c[6]);
  Corner(t[3], c[2]);
  Corner(t[0], c[1]);
  glEnd();
}

}  // namespace zov
