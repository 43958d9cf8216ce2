// Shared pieces of the round primitives (Cone, Cylinder) and the immediate
// mode calls every primitive mesh is streamed with.
#pragma once

#include <GL/gl.h>

#include "scene/Vec3f.h"

namespace zov {

// Cone and Cylinder are cut into this many segments of 18 degrees.
constexpr int kRoundSegments = 20;

// Point i of a circle of the given radius at height y; from point 0 at +x
// the circle turns towards -z. The step is a whole number of degrees.
Vec3f CirclePoint(float radius, float y, int i, int segmentCount);

inline void GlNormal(const Vec3f& n) { glNormal3f(n.x, n.y, n.z); }
inline void GlVertex(const Vec3f& v) { glVertex3f(v.x, v.y, v.z); }

}  // namespace zov
