// VRML Sphere, centred on the origin and drawn by GLU from a quadric that the
// node owns for its whole life.
#pragma once

#include <GL/glu.h>

#include <memory>

#include "scene/GeometryNode.h"

namespace zov {

class SphereNode : public GeometryNode {
 public:
  SphereNode();

  void Build();
  void Draw() override;

  struct QuadricDeleter {
    void operator()(GLUquadric* q) const { gluDeleteQuadric(q); }
  };

  std::unique_ptr<GLUquadric, QuadricDeleter> quadric;
  float radius = 1.0f;
  int tessellation = 15;
};

}  // namespace zov
