// Building a face set's vertex arrays and triangle list: each triangle
// corner's attributes are looked up once, and corners with equal attributes
// share one vertex. The vertices made for one point are chained, so a corner
// is compared only with the few vertices of its own point.
#include "scene/FaceSetMesh.h"

#include <GL/gl.h>

#include <cstring>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

// Adds up the index counts of every run drawn in `mode`. UploadBuffers turns these into a triangle
// count: 3 indices per triangle, and 4 indices for each quad's 2 triangles.
std::size_t FaceSetMesh::IndexCount(unsigned mode) const {
  std::size_t n = 0;
  for (const Run& run : runs) {
    if (run.mode == mode) n += run.count;
  }
  return n;
}

// Swapping each array with an empty vector frees its storage; clear() would keep the capacity.
void FaceSetMesh::ReleaseArrays() {
  std::vector<float>().swap(vertices);
  std::vector<std::uint8_t>().swap(edgeFlags);
  std::vector<std::uint32_t>().swap(indices);
}

// Fans corners s..s+m-1 from corner s. For m = 5 it makes (s+1,s+2,s), (s+2,s+3,s) and
// (s+3,s+4,s), with edge flags T,F,T then T,F,F then T,T,F. Each flag marks the edge that leaves
// its vertex, so only outline edges are flagged and the inner diagonals are not.
void AppendFan(std::int32_t s, std::int32_t m, std::vector<TriangleCorner>& out,
               std::vector<TriangleCorner>* quads) {
  // A 4-corner face goes whole into the quad list, with all four edges on the outline, but only
  // when the caller passes one.
  if (m == 4 && quads != nullptr) {
    quads->insert(quads->end(), {{s + 1, true}, {s + 2, true}, {s + 3, true}, {s, true}});
    return;
  }
  for (std::int32_t i = 1; i + 1 < m; ++i) {
    out.push_back({s + i, true});
    out.push_back({s + i + 1, i + 1 == m - 1});
    out.push_back({s, i == 1});
  }
}

namespace {

// What makes a vertex distinct: the entries it takes and the bits of its
// normal (read from the normal slot).
struct VertexKey {
  std::int32_t point;
  std::int32_t color;
  std::int32_t texCoord;
  // For per-corner normals this is the corner position; otherwise it is the face's first position.
  // Keys with different slots still share a vertex if their normal bits match.
  std::int32_t normalSlot;
  // Edge flags are stored per vertex, so a corner that starts an outline edge and one that starts
  // an inner edge cannot share a vertex.
  bool outline;
  bool SameEntries(const VertexKey& o) const {
    return point == o.point && color == o.color && texCoord == o.texCoord && outline == o.outline;
  }
};

class MeshBuilder {
 public:
  explicit MeshBuilder(const IndexedFaceSetNode& s) : set(s), parts(s.drawMode) {
    // Interleaved layout: normal, then color, then texture coordinate, then position. With colors
    // and texture coordinates present, the offsets are color 3, texCoord 6, position 8, and the
    // stride is 11.
    int offset = 3;  // the normal comes first
    if (parts.cornerColors || parts.faceColors) {
      mesh.colorOffset = offset;
      offset += 3;
    }
    if (parts.texCoords) {
      mesh.texCoordOffset = offset;
      offset += 2;
    }
    mesh.positionOffset = offset;
    mesh.stride = offset + 3;
    // Each coordinate entry gets the head of a chain of the vertices made for it; -1 means the
    // entry has none yet.
    firstVertexOf.assign(static_cast<std::size_t>(set.coordEntries), -1);
    keys.reserve(static_cast<std::size_t>(set.coordEntries));
    nextVertex.reserve(static_cast<std::size_t>(set.coordEntries));
  }

  void AddFace(const FaceRange& face, const std::vector<TriangleCorner>& corners, unsigned mode) {
    if (corners.empty()) return;
    // A new run starts only when the primitive kind changes, so consecutive faces of one kind
    // share a single glDrawElements.
    if (mesh.runs.empty() || mesh.runs.back().mode != mode)
      mesh.runs.push_back({mode, mesh.indices.size(), 0});
    for (const TriangleCorner& c : corners) mesh.indices.push_back(VertexFor(face, c));
    mesh.runs.back().count += corners.size();
  }

  FaceSetMesh& Mesh() { return mesh; }

 private:
  // Walks the chain for this point and returns the first vertex whose entries and normal bits
  // match. Otherwise it appends a new vertex and makes it the chain's new head.
  std::uint32_t VertexFor(const FaceRange& face, const TriangleCorner& c) {
    const std::int32_t k = c.position;
    VertexKey key{set.coordIndex[k], -1, -1, parts.cornerNormals ? k : face.start, c.outline};
    if (parts.cornerColors) key.color = set.colorIndex[k];
    // Per-face colors take the face's entry and override the per-corner one.
    if (parts.faceColors) key.color = set.colorIndex[face.face];
    if (parts.texCoords) key.texCoord = set.texCoordIndex[k];
    const float* normal = EntryAt(set.normal, key.normalSlot, 3);
    for (std::int32_t v = firstVertexOf[key.point]; v >= 0; v = nextVertex[v]) {
      // The normals are compared by their bits, so 0.0 and -0.0 count as different.
      if (keys[v].SameEntries(key) &&
          std::memcmp(EntryAt(set.normal, keys[v].normalSlot, 3), normal, 3 * sizeof(float)) == 0) {
        return static_cast<std::uint32_t>(v);
      }
    }
    const auto v = static_cast<std::int32_t>(keys.size());
    keys.push_back(key);
    nextVertex.push_back(firstVertexOf[key.point]);
    firstVertexOf[key.point] = v;
    return static_cast<std::uint32_t>(v);
  }

 public:
  // Writes the vertex arrays, each sized once, from the keys found.
  void FillVertices() {
    // Vertices are written in the order VertexFor created them, so the indices it returned address
    // them directly.
    mesh.vertices.resize(keys.size() * static_cast<std::size_t>(mesh.stride));
    mesh.edgeFlags.resize(keys.size());
    float* out = mesh.vertices.data();
    auto put = [&out](const float* from, int n) {
      for (int i = 0; i < n; ++i) *out++ = from[i];
    };
    for (std::size_t v = 0; v < keys.size(); ++v) {
      const VertexKey& key = keys[v];
      put(EntryAt(set.normal, key.normalSlot, 3), 3);
      if (key.color >= 0) put(EntryAt(set.color, key.color, 3), 3);
      if (key.texCoord >= 0) put(EntryAt(set.texCoord, key.texCoord, 2), 2);
      put(EntryAt(set.coord, key.point, 3), 3);
      mesh.edgeFlags[v] = key.outline ? 1 : 0;
      if (!key.outline) mesh.hasInnerEdges = true;
    }
  }

 private:
  const IndexedFaceSetNode& set;
  const FaceSetModeParts parts;
  FaceSetMesh mesh;
  std::vector<std::int32_t> firstVertexOf;
  std::vector<std::int32_t> nextVertex;
  std::vector<VertexKey> keys;
};

// The indices the drawable faces take: exact for convex sets.
std::size_t IndexEstimate(const IndexedFaceSetNode& set) {
  std::size_t n = 0;
  ForEachFace(set.coordIndex, [&](const FaceRange& face) {
    const std::int32_t m = face.end - face.start;
    if (!set.IsFaceDrawable(face.face) || m < 3) return;
    // A convex quad takes 4 indices and any other face takes 3 per triangle of its fan. A
    // tessellated face can use a different number, so this only reserves space.
    n += (m == 4 && set.convex) ? 4 : 3 * static_cast<std::size_t>(m - 2);
  });
  return n;
}

}  // namespace

FaceSetMesh BuildFaceSetMesh(const IndexedFaceSetNode& set) {
  // Returns an empty mesh outside face-set modes or when the coordinate or normal array is
  // missing.
  if (!IsFaceSetMode(set.drawMode) || set.coord == nullptr || set.normal == nullptr) return {};
  MeshBuilder builder(set);
  std::unique_ptr<FaceTessellator> tessellator;
  if (!set.convex) tessellator = std::make_unique<FaceTessellator>();
  FaceSetMesh& mesh = builder.Mesh();
  mesh.indices.reserve(IndexEstimate(set));
  std::vector<TriangleCorner> corners, quad;
  ForEachFace(set.coordIndex, [&](const FaceRange& face) {
    if (!set.IsFaceDrawable(face.face)) return;
    corners.clear();
    quad.clear();
    // In a non-convex set, faces that IsFaceFanned marks skip the tessellator and are fanned
    // instead.
    if (tessellator && !set.IsFaceFanned(face.face)) {
      tessellator->Append(set, face.start, face.end, corners);
    } else {
      AppendFan(face.start, face.end - face.start, corners, &quad);
    }
    // Each face adds its triangles before its quad, and a face produces only one of the two.
    builder.AddFace(face, corners, GL_TRIANGLES);
    builder.AddFace(face, quad, GL_QUADS);
  });
  builder.FillVertices();
  // `mesh` refers to the builder's member, so the explicit move avoids a copy.
  return std::move(mesh);
}

}  // namespace zov
