// VRML Box: a box centred on the origin whose extent is the full size. It
// keeps only what it draws: corners, texture coordinates and face normals.
#pragma once

#include <array>

#include "scene/GeometryNode.h"
#include "scene/Vec3f.h"

namespace zov {

class BoxNode : public GeometryNode {
 public:
  BoxNode();

  // Rebuilds corners and normals from a full size (sx, sy, sz).
  void SetSize(float sx, float sy, float sz);

  void Draw() override;

  // c0..c3 are the front face (z = +hz) counter-clockwise from bottom left,
  // c4..c7 the same corners on the back face.
  std::array<Vec3f, 8> corners{};
  std::array<std::array<float, 2>, 4> texCoords{};
  // Front, right, back, left, bottom, top.
  std::array<Vec3f, 6> faceNormals{};
};

enum BoxFace { kBoxFront, kBoxRight, kBoxBack, kBoxLeft, kBoxBottom, kBoxTop };

}  // namespace zov
