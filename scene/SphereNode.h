// VRML Sphere, centred on the origin with its poles on the y axis, cut into
// kRoundSlices segments round and kSphereStacks rings from pole to pole. Its
// texture wraps counter-clockwise seen from above, starting at the back
// (the seam lies where x = 0 and z < 0), from the south pole (t = 0) to the
// north pole (t = 1).
//
// Under "#zov:OldGeometry" GLU draws it from a quadric the node owns for its
// whole life, 15 slices and stacks round the z axis, with GLU's texture
// coordinates.
#pragma once

#include <GL/glu.h>

#include <memory>

#include "scene/GeometryNode.h"

namespace zov {

class SphereNode : public GeometryNode {
 public:
  explicit SphereNode(bool oldGeometry = false);

  void Build();
  void Draw() override;
  // Triangles drawn (two per quad; the rings at the poles are drawn as
  // quads with two corners in one point).
  int TriangleCount() const { return 2 * slices * stacks; }

  struct QuadricDeleter {
    void operator()(GLUquadric* q) const { gluDeleteQuadric(q); }
  };

  std::unique_ptr<GLUquadric, QuadricDeleter> quadric;  // only under "#zov:OldGeometry"
  float radius = 1.0f;
  int slices;
  int stacks;

 private:
  void DrawRings() const;
};

}  // namespace zov
