// VRML Cylinder, centred on the origin with its axis along y: `height` is
// its whole extent, radius 1 and height 2 by default. The side is smooth,
// cut into kRoundSlices segments, and its texture wraps counter-clockwise
// seen from above, starting at the back; the caps are cut out of the
// texture square (scene/RoundMesh.h).
//
// Under "#zov:OldGeometry" the older convention holds: radius 2 and height
// 1 by default, `height` half the extent (from y = -height to +height), 20
// flat segments and no texture coordinates. That mesh is kept in `oldMesh` and
// rebuilt by Build after every change of a dimension.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "scene/GeometryNode.h"
#include "scene/RoundMesh.h"
#include "scene/Vec3f.h"

namespace zov {

class CylinderNode : public GeometryNode {
 public:
  explicit CylinderNode(bool oldGeometry = false);

  void Build();
  void Draw() override;
  // The points whose hull holds what the cylinder draws.
  std::vector<Vec3f> OutlinePoints() const;

  float radius = 1.0f;
  float height = 2.0f;
  bool side = true;
  bool top = true;
  bool bottom = true;
  int segmentCount = kRoundSlices;

  struct OldMesh {
    std::array<Vec3f, kRoundSegments> bottomRing{};
    std::array<Vec3f, kRoundSegments> topRing{};
    Vec3f bottomCentre;
    Vec3f topCentre;
    // The 20 side face normals, then the bottom normal, then the top normal.
    std::array<Vec3f, kRoundSegments + 2> normals{};
  };
  std::unique_ptr<OldMesh> oldMesh;  // only under "#zov:OldGeometry"

 private:
  void DrawSide() const;
  void DrawOldBottom() const;
  void DrawOldSide() const;
  void DrawOldTop() const;
};

}  // namespace zov
