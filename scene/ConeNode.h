// VRML Cone, standing on the plane y = 0 with its apex at y = height. The
// base circle is cut into 20 segments; the mesh is rebuilt by Build after
// every change of a dimension.
#pragma once

#include <array>

#include "scene/GeometryNode.h"
#include "scene/RoundMesh.h"
#include "scene/Vec3f.h"

namespace zov {


class ConeNode : public GeometryNode {
 public:
  ConeNode();

  void Build();
  void Draw() override;

  float bottomRadius = 2.0f;
  float height = 1.0f;
  bool side = true;
  bool bottom = true;
  std::array<Vec3f, kRoundSegments> ring{};
  Vec3f apex;
  Vec3f bottomCentre;
  // The 20 side face normals, then the base normal.
  std::array<Vec3f, kRoundSegments + 1> normals{};
  int segmentCount = kRoundSegments;

 private:
  void DrawSide() const;
  void DrawBottom() const;
};

}  // namespace zov
