// Shared pieces of the round primitives (Cone, Cylinder, Sphere) and the
// immediate mode calls every primitive mesh is streamed with.
#pragma once

#include <GL/gl.h>

#include <array>

#include "scene/Vec3f.h"

namespace zov {

// Segments around Cone, Cylinder and Sphere: enough that a cylinder filling
// the window still shows a round outline.
constexpr int kRoundSlices = 32;
// Rings of the Sphere from pole to pole.
constexpr int kSphereStacks = 16;

// Point i of the unit circle in the xz plane, i from 0 to kRoundSlices: the
// circle starts at the back (0, 0, -1) and turns counter-clockwise seen from
// above, towards -x; u = i / kRoundSlices is the share of the turn, so that
// point kRoundSlices is point 0 again with u = 1.
struct CirclePointAt {
  float x;
  float z;
  float u;
};
const std::array<CirclePointAt, kRoundSlices + 1>& UnitCircle();

// A disc of the given radius at height y facing up (+y) or down (-y), as a
// triangle fan wound counter-clockwise seen from the side it faces. With
// texture coordinates, the texture square is laid on the disc: the image's
// right along +x, its top towards -z on a disc facing up and towards +z on
// one facing down.
void DrawDisc(float radius, float y, bool up, bool textured);

// Under "#zov:OldGeometry" Cone and Cylinder are cut into this many
// segments of 18 degrees.
constexpr int kRoundSegments = 20;

// Point i of a circle of the given radius at height y; from point 0 at +x
// the circle turns towards -z. The step is a whole number of degrees.
Vec3f CirclePoint(float radius, float y, int i, int segmentCount);

inline void GlNormal(const Vec3f& n) { glNormal3f(n.x, n.y, n.z); }
inline void GlVertex(const Vec3f& v) { glVertex3f(v.x, v.y, v.z); }

}  // namespace zov
