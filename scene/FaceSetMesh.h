// The triangles of a face set as OpenGL draws them from arrays: one vertex
// per distinct combination of position, normal, colour, texture coordinate and
// edge flag, interleaved, and an index list of triangles.
//
// A convex face becomes the fan OpenGL makes of a GL_POLYGON: triangles
// (c[i], c[i+1], c[0]), so that the first corner, which colours a flat-shaded
// polygon, is the last vertex of each triangle. A face of four corners goes
// to the list of GL_QUADS as (c[1], c[2], c[3], c[0]), which OpenGL fills as
// the same two triangles with the same last vertex, in fewer indices. A
// non-convex face becomes the triangles the GLU tessellator makes of it.
// Every vertex carries an edge flag that is set when the edge starting at it
// lies on the face's outline, so that wireframe drawing shows the faces'
// outlines and no inner diagonals (all edges of a quad are outline).
#pragma once

#include <GL/glu.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zov {

class IndexedFaceSetNode;

// One corner of a triangle: its position in the index list, and whether the
// edge from it to the triangle's next corner lies on the face's outline.
struct TriangleCorner {
  std::int32_t position;
  bool outline;
};

struct FaceSetMesh {
  // Floats per vertex and where each attribute starts (-1: not sent).
  int stride = 0;
  int normalOffset = 0;
  int colorOffset = -1;
  int texCoordOffset = -1;
  int positionOffset = 0;
  std::vector<float> vertices;
  std::vector<std::uint8_t> edgeFlags;  // one GLboolean per vertex
  bool hasInnerEdges = false;           // some flag is not set
  // The vertex indices of all faces in list order, drawn in runs of one
  // primitive mode (GL_TRIANGLES or GL_QUADS) each, so that faces are drawn
  // in the file's order (which decides the colour of shared wireframe edges).
  std::vector<std::uint32_t> indices;
  struct Run {
    unsigned mode;
    std::size_t first;
    std::size_t count;
  };
  std::vector<Run> runs;

  std::size_t VertexCount() const { return edgeFlags.size(); }
  // Lets the arrays go and keeps the layout and runs.
  void ReleaseArrays();
  // Indices sent in the given primitive mode.
  std::size_t IndexCount(unsigned mode) const;
};

// Builds the arrays for the set's drawable faces in its drawing mode (empty
// when the set has no drawing mode).
FaceSetMesh BuildFaceSetMesh(const IndexedFaceSetNode& set);

// Appends the fan of a convex face of m corners starting at position s; a
// face of four corners as one quad instead when `quads` is given.
void AppendFan(std::int32_t s, std::int32_t m, std::vector<TriangleCorner>& out,
               std::vector<TriangleCorner>* quads = nullptr);

// Appends the tessellator's triangles of one face of the set.
// No combine callback is registered, so a self-intersecting face gives none.
class FaceTessellator {
 public:
  FaceTessellator();
  void Append(const IndexedFaceSetNode& set, std::int32_t start, std::int32_t end,
              std::vector<TriangleCorner>& out);

 private:
  struct Deleter {
    void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
  };
  std::unique_ptr<GLUtesselator, Deleter> tess;
  // What the callbacks fill: the current face's triangles.
  std::vector<TriangleCorner>* output = nullptr;
  std::vector<std::int32_t> positions;
  bool outline = true;
  friend struct TessCallbacks;
};

}  // namespace zov
