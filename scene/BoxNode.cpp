#include "scene/BoxNode.h"

#include "scene/RoundMesh.h"

namespace zov {

BoxNode::BoxNode() {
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
  EndTexturing();
}

}  // namespace zov
