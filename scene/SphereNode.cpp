#include "scene/SphereNode.h"

#include <GL/gl.h>

namespace zov {

namespace {
constexpr int kSphereTessellation = 15;
}

SphereNode::SphereNode() : quadric(gluNewQuadric()) {
  radius = 1.0f;
  Build();
  type = kSphereType;
}

// The resolution is fixed, whatever the radius.
void SphereNode::Build() { tessellation = kSphereTessellation; }

void SphereNode::Draw() {
  ApplyAppearance();
  // Without a quadric (GLU ran out of memory) there is nothing to draw with.
  if (quadric) {
    // Texture coordinates are generated only when an appearance may bring a
    // texture; the grey default has no use for them.
    if (hasAppearance) gluQuadricTexture(quadric.get(), GL_TRUE);
    gluSphere(quadric.get(), radius, tessellation, tessellation);
  }
  EndTexturing();
}

}  // namespace zov
