// The base of the geometries that are face sets made from a few numbers
// (ElevationGrid, Extrusion): they compute points, faces and texture
// coordinates and hand them to the face set through its public interface,
// so normals, crease smoothing, tessellation and drawing are the face
// set's own. They bear the face set's type code: every walk over the scene
// graph treats them as one.
#pragma once

#include <vector>

#include "scene/IndexedFaceSetNode.h"
#include "scene/VertexDataNode.h"

namespace zov {

class GeneratedFaceSetNode : public IndexedFaceSetNode {
 protected:
  // Stores the points and the faces (runs ended by -1) and marks them present.
  void UsePoints(std::vector<float> points, std::vector<std::int32_t> faces);
  // Texture coordinates generated for the set, unless the file gave its own;
  // an empty index list addresses them as the points are addressed.
  void UseDefaultTexCoords(std::vector<float> coords, std::vector<std::int32_t> index);

 private:
  // The generated data the face set's pointers address; owned here.
  VertexDataNode points;
  VertexDataNode defaultTexCoords;
};

}  // namespace zov
