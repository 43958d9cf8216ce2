// Building a face set's vertex arrays and triangle list: each triangle
// corner's attributes are looked up once, and corners with equal attributes
// share one vertex. The vertices made for one point are chained, so a corner
// is compared only with the few vertices of its own point.
#include "scene/FaceSetMesh.h"

#include <cstring>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

void AppendFan(std::int32_t s, std::int32_t m, std::vector<TriangleCorner>& out) {
  for (std::int32_t i = 1; i + 1 < m; ++i) {
    out.push_back({s + i, true});
    out.push_back({s + i + 1, i + 1 == m - 1});
    out.push_back({s, i == 1});
  }
}

namespace {

// What makes a vertex distinct besides its normal: the entries it takes.
struct VertexKey {
  std::int32_t point;
  std::int32_t color;
  std::int32_t texCoord;
  bool outline;
  bool operator==(const VertexKey& o) const {
    return point == o.point && color == o.color && texCoord == o.texCoord && outline == o.outline;
  }
};

class MeshBuilder {
 public:
  explicit MeshBuilder(const IndexedFaceSetNode& s) : set(s), parts(s.drawMode) {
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
    firstVertexOf.assign(static_cast<std::size_t>(set.coordEntries), -1);
  }

  void AddFace(const FaceRange& face, const std::vector<TriangleCorner>& corners) {
    for (const TriangleCorner& c : corners) mesh.triangles.push_back(VertexFor(face, c));
  }

  FaceSetMesh Take() { return std::move(mesh); }

 private:
  std::uint32_t VertexFor(const FaceRange& face, const TriangleCorner& c) {
    const std::int32_t k = c.position;
    const float* normal = EntryAt(set.normal, parts.cornerNormals ? k : face.start, 3);
    VertexKey key{set.coordIndex[k], -1, -1, c.outline};
    if (parts.cornerColors) key.color = set.colorIndex[k];
    if (parts.faceColors) key.color = set.colorIndex[face.face];
    if (parts.texCoords) key.texCoord = set.texCoordIndex[k];
    for (std::int32_t v = firstVertexOf[key.point]; v >= 0; v = nextVertex[v]) {
      const float* stored = mesh.vertices.data() + static_cast<std::size_t>(v) * mesh.stride;
      if (keys[v] == key && std::memcmp(stored, normal, 3 * sizeof(float)) == 0) {
        return static_cast<std::uint32_t>(v);
      }
    }
    const auto v = static_cast<std::int32_t>(keys.size());
    keys.push_back(key);
    nextVertex.push_back(firstVertexOf[key.point]);
    firstVertexOf[key.point] = v;
    mesh.vertices.insert(mesh.vertices.end(), normal, normal + 3);
    if (key.color >= 0) {
      const float* color = EntryAt(set.color, key.color, 3);
      mesh.vertices.insert(mesh.vertices.end(), color, color + 3);
    }
    if (key.texCoord >= 0) {
      const float* texCoord = EntryAt(set.texCoord, key.texCoord, 2);
      mesh.vertices.insert(mesh.vertices.end(), texCoord, texCoord + 2);
    }
    const float* point = EntryAt(set.coord, key.point, 3);
    mesh.vertices.insert(mesh.vertices.end(), point, point + 3);
    mesh.edgeFlags.push_back(c.outline ? 1 : 0);
    return static_cast<std::uint32_t>(v);
  }

  const IndexedFaceSetNode& set;
  const FaceSetModeParts parts;
  FaceSetMesh mesh;
  std::vector<std::int32_t> firstVertexOf;
  std::vector<std::int32_t> nextVertex;
  std::vector<VertexKey> keys;
};

}  // namespace

FaceSetMesh BuildFaceSetMesh(const IndexedFaceSetNode& set) {
  if (!IsFaceSetMode(set.drawMode) || set.coord == nullptr || set.normal == nullptr) return {};
  MeshBuilder builder(set);
  std::unique_ptr<FaceTessellator> tessellator;
  if (!set.convex) tessellator = std::make_unique<FaceTessellator>();
  std::vector<TriangleCorner> corners;
  ForEachFace(set.coordIndex, [&](const FaceRange& face) {
    if (!set.IsFaceDrawable(face.face)) return;
    corners.clear();
    if (tessellator) {
      tessellator->Append(set, face.start, face.end, corners);
    } else {
      AppendFan(face.start, face.end - face.start, corners);
    }
    builder.AddFace(face, corners);
  });
  return builder.Take();
}

}  // namespace zov
