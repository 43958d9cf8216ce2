// What drawing a model sends to OpenGL, counted on its scene graph: the
// faces of face sets and primitives, the polylines of line sets and the
// points of point sets. A node
// used again through USE counts each time it is drawn; faces left out of
// drawing because they refer to missing data do not count.
#pragma once

namespace zov {

class Model;

struct SceneCounts {
  long faces = 0;  // face set faces; box sides; cone, cylinder and sphere facets
  long polylines = 0;
  long points = 0;  // of point sets
};

SceneCounts CountScene(const Model& model);

}  // namespace zov
