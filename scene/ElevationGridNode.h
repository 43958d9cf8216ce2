// VRML ElevationGrid: a height field of xDimension × zDimension points, made
// into a face set of one quad per grid cell. Colours, normals and texture
// coordinates from the file address the points (per vertex) or the quads
// (per face) in the grid's row order, as the face set's default index lists
// do; without texture coordinates the grid spans the texture once.
#pragma once

#include <vector>

#include "scene/GeneratedFaceSetNode.h"

namespace zov {

class ElevationGridNode : public GeneratedFaceSetNode {
 public:
  ElevationGridNode() {
    // The grid's defaults, where the face set's differ.
    creaseAngle = 0.0f;
  }
  // Makes the points and quads from the fields, then prepares the face set.
  // A height list shorter than the grid keeps only the rows it fills, with a
  // log line.
  void Generate();

  int xDimension = 0;
  int zDimension = 0;
  float xSpacing = 1.0f;
  float zSpacing = 1.0f;
  std::vector<float> height;
};

}  // namespace zov
