// VRML Background: a sky sphere painted in bands of colour from the zenith
// down (skyColor at skyAngle), a ground hemisphere in front of it from the
// nadir up to its last groundAngle (transparent beyond), and in front of
// both six panorama images on the faces of a cube around the viewer. It is
// drawn first, behind everything, turning with the view and never moving
// with it: only the view's rotation (and the rotation of the Transforms
// above the node) places it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "scene/Node.h"
#include "scene/Placement.h"
#include "scene/Vec3f.h"

namespace zov {

class BackgroundNode : public Node {
 public:
  // The six faces of the panorama, in this order.
  enum Face { kFront, kBack, kLeft, kRight, kTop, kBottom, kFaceCount };

  BackgroundNode() { type = kBackgroundType; }
  ~BackgroundNode() override;
  // Draws nothing where it stands in the scene.
  void Draw() override {}

  // Draws the backdrop with the view's rotation (the translation of `view`
  // is left out) turned by `placement`'s rotation, on a sphere of the given
  // radius (between the near and the far plane). Depth, lighting, fog and
  // culling are off while it is drawn; the state is restored afterwards.
  void DrawBackdrop(const float (&view)[16], const Placement& placement, float radius);

  // Triangles the sky and ground bands make (each given angle adds a ring).
  std::uint64_t TriangleCount() const;
  // Leaves one plain sky of the first colour (the bands were refused).
  void KeepPlainSky();

  std::vector<Vec3f> skyColor{Vec3f{0.0f, 0.0f, 0.0f}};
  std::vector<float> skyAngle;
  std::vector<Vec3f> groundColor;
  std::vector<float> groundAngle;
  // Texture nodes (owned by the Model), null where no image is given.
  std::array<Node*, kFaceCount> panorama{};

 private:
  void Compile();
  void DrawPanorama() const;

  unsigned list = 0;
};

// The colour bands of a sky or ground: rings at polar angles from the pole,
// each with its colour, closely enough that the colours between them are
// interpolated as the angles say. `colours` at `angles` (the first colour at
// the pole), the last colour up to `end`; angles are clamped to [0, end] and
// to rising order. A ground (`stopAtLast`) ends at its last angle.
struct ColourRing {
  float angle;  // radians from the pole
  Vec3f colour;
};
std::vector<ColourRing> ColourRings(const std::vector<Vec3f>& colours, const std::vector<float>& angles, float end,
                                    bool stopAtLast);

}  // namespace zov
