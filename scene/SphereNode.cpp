#include "scene/SphereNode.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

#include "scene/RoundMesh.h"

namespace zov {

namespace {

constexpr int kOldSphereTessellation = 15;
constexpr double kPi = 3.141592653589793;

// Ring j from the south pole (j = 0) to the north pole (j = kSphereStacks):
// its height and radius on the unit sphere and its texture row.
struct Ring {
  float y;
  float radius;
  float t;
};

const std::array<Ring, kSphereStacks + 1>& Rings() {
  static const std::array<Ring, kSphereStacks + 1> rings = [] {
    std::array<Ring, kSphereStacks + 1> r{};
    for (int j = 0; j <= kSphereStacks; ++j) {
      const double t = static_cast<double>(j) / kSphereStacks;
      r[j] = {static_cast<float>(-std::cos(kPi * t)), static_cast<float>(std::sin(kPi * t)),
              static_cast<float>(t)};
    }
    // The poles lie exactly on the axis.
    r[0] = {-1.0f, 0.0f, 0.0f};
    r[kSphereStacks] = {1.0f, 0.0f, 1.0f};
    return r;
  }();
  return rings;
}

}  // namespace

SphereNode::SphereNode(bool old) {
  oldGeometry = old;
  if (old) quadric.reset(gluNewQuadric());
  slices = old ? kOldSphereTessellation : kRoundSlices;
  stacks = old ? kOldSphereTessellation : kSphereStacks;
  Build();
  type = kSphereType;
}

// The resolution is fixed, whatever the radius.
void SphereNode::Build() {}

void SphereNode::Draw() {
  ApplyAppearance();
  if (!oldGeometry) {
    DrawRings();
  } else if (quadric) {  // without a quadric (GLU ran out of memory) nothing is drawn
    // Texture coordinates are generated only when an appearance may bring a
    // texture; the grey default has no use for them.
    if (hasAppearance) gluQuadricTexture(quadric.get(), GL_TRUE);
    gluSphere(quadric.get(), radius, slices, stacks);
  }
  EndTexturing();
}

// One strip per band between two rings, wound counter-clockwise seen from
// outside; the normal of each point is its direction from the centre.
void SphereNode::DrawRings() const {
  const bool textured = MayBeTextured();
  const auto& circle = UnitCircle();
  const auto& rings = Rings();
  for (int j = 0; j < kSphereStacks; ++j) {
    glBegin(GL_QUAD_STRIP);
    for (const CirclePointAt& p : circle) {
      for (const Ring* ring : {&rings[j + 1], &rings[j]}) {
        const float nx = ring->radius * p.x;
        const float nz = ring->radius * p.z;
        glNormal3f(nx, ring->y, nz);
        if (textured) glTexCoord2f(p.u, ring->t);
        glVertex3f(radius * nx, radius * ring->y, radius * nz);
      }
    }
    glEnd();
  }
}

}  // namespace zov
