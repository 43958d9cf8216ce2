// VRML Extrusion: a 2D cross-section (in the XZ plane) swept along a spine,
// scaled and turned at each spine point, made into a face set: one quad per
// cross-section segment and spine segment, and the caps as single faces.
// Texture coordinates follow the VRML rules: on the sides S runs along the
// cross-section and T along the spine, both by length; the caps map the
// cross-section's bounding square.
#pragma once

#include <array>
#include <vector>

#include "scene/GeneratedFaceSetNode.h"
#include "scene/Vec3f.h"

namespace zov {

// Points one Extrusion may generate (spine points × cross-section points); a
// longer spine is cut with a log line.
constexpr long long kExtrusionPointBudget = 2000000;

class ExtrusionNode : public GeneratedFaceSetNode {
 public:
  ExtrusionNode();
  // Makes the points and faces from the fields, then prepares the face set.
  void Generate();

  std::vector<std::array<float, 2>> crossSection;
  std::vector<Vec3f> spine;
  std::vector<std::array<float, 2>> scale;
  std::vector<std::array<float, 4>> orientation;  // axis x, y, z and angle in radians
  bool beginCap = true;
  bool endCap = true;
};

}  // namespace zov
