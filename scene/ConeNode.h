// VRML Cone, centred on the origin with its axis along y: the base at
// y = -height/2, the apex at +height/2, bottom radius 1 and height 2 by
// default. The side is smooth, cut into kRoundSlices segments, and its
// texture wraps counter-clockwise seen from above, starting at the back; the
// base is cut out of the texture square (scene/RoundMesh.h).
//
// Under "#zov:OldGeometry" the older convention holds: standing on the plane
// y = 0 with the apex at y = height, bottom radius 2 and height 1 by default,
// 20 flat segments and no texture coordinates. That mesh is kept in `oldMesh`
// and rebuilt by Build after every change of a dimension.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "scene/GeometryNode.h"
#include "scene/RoundMesh.h"
#include "scene/Vec3f.h"

namespace zov {

class ConeNode : public GeometryNode {
 public:
  explicit ConeNode(bool oldGeometry = false);

  void Build();
  void Draw() override;
  // The points whose hull holds what the cone draws.
  std::vector<Vec3f> OutlinePoints() const;

  float bottomRadius = 1.0f;
  float height = 2.0f;
  bool side = true;
  bool bottom = true;
  int segmentCount = kRoundSlices;

  struct OldMesh {
    std::array<Vec3f, kRoundSegments> ring{};
    Vec3f apex;
    Vec3f bottomCentre;
    // The 20 side face normals, then the base normal.
    std::array<Vec3f, kRoundSegments + 1> normals{};
  };
  std::unique_ptr<OldMesh> oldMesh;  // only under "#zov:OldGeometry"

 private:
  void DrawSide() const;
  void DrawOldSide() const;
  void DrawOldBottom() const;
};

}  // namespace zov
