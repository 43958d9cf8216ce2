// VRML Cylinder, reaching from y = -height to y = +height: `height` is half
// its extent. The circles are cut into 20 segments; the mesh is rebuilt by
// Build after every change of a dimension.
#pragma once

#include <array>

#include "scene/ConeNode.h"
#include "scene/GeometryNode.h"
#include "scene/Vec3f.h"

namespace zov {

class CylinderNode : public GeometryNode {
 public:
  CylinderNode();

  void Build();
  void Draw() override;

  float radius = 2.0f;
  float height = 1.0f;
  bool side = true;
  bool top = true;
  bool bottom = true;
  std::array<Vec3f, kRoundSegments> bottomRing{};
  std::array<Vec3f, kRoundSegments> topRing{};
  Vec3f bottomCentre;
  Vec3f topCentre;
  // The 20 side face normals, then the bottom normal, then the top normal.
  std::array<Vec3f, kRoundSegments + 2> normals{};
  int segmentCount = kRoundSegments;

 private:
  void DrawBottom() const;
  void DrawSide() const;
  void DrawTop() const;
};

}  // namespace zov
