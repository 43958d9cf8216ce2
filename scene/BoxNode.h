// VRML Box: a box centred on the origin whose extent is the full size. It
// keeps only what it draws: corners, texture coordinates and face normals.
//
// Each face is a quad of its own with its own normal and the whole texture
// image, upright seen from outside with +y up; on the top face the image's
// top lies towards -z, on the bottom face towards +z. Under
// "#zov:OldGeometry" the older drawing holds: one strip round the front,
// top, back and bottom faces (whose shared vertices carry the normal of the
// face before, and whose top, back and bottom faces show one texture row),
// then the left and right faces.
#pragma once

#include <array>

#include "scene/GeometryNode.h"
#include "scene/Vec3f.h"

namespace zov {

class BoxNode : public GeometryNode {
 public:
  explicit BoxNode(bool oldGeometry = false);

  // Rebuilds corners and normals from a full size (sx, sy, sz).
  void SetSize(float sx, float sy, float sz);

  void Draw() override;

  // c0..c3 are the front face (z = +hz) counter-clockwise from bottom left,
  // c4..c7 the same corners on the back face.
  std::array<Vec3f, 8> corners{};
  std::array<std::array<float, 2>, 4> texCoords{};
  // Front, right, back, left, bottom, top.
  std::array<Vec3f, 6> faceNormals{};

 private:
  void DrawFaces() const;
  void DrawOld() const;
};

enum BoxFace { kBoxFront, kBoxRight, kBoxBack, kBoxLeft, kBoxBottom, kBoxTop };

}  // namespace zov
