// VRML IndexedFaceSet: faces through the points of a Coordinate node, with
// optional colours, normals and texture coordinates.
//
// The reader fills the record through the setters and the public flags, then
// calls Prepare once: it picks the drawing mode, fills the index lists the
// file left out and lays out one normal per corner position, taken from the
// Normal node (FaceSetSuppliedNormals.cpp) or generated (FaceSetNormals.cpp).
// Prepare then builds vertex arrays and an index list (FaceSetMesh.cpp):
// convex faces are fanned as OpenGL fills a GL_POLYGON (quads as GL_QUADS),
// faces of sets marked non-convex go through the GLU tessellator
// (FaceSetTessellation.cpp). Draw sends them with one glDrawElements per run
// of quads or triangles (FaceSetDraw.cpp).
//
// A face whose coordinate, colour or texture-coordinate index points past the
// data the referenced node holds is left out of drawing; Prepare marks those
// faces once and counts them. A face whose supplied normals are missing is
// drawn with generated normals instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/FaceSetMesh.h"
#include "scene/GeometryNode.h"
#include "scene/Vec3f.h"

namespace zov {

class DrawProgram;
class VertexDataNode;

// The count an index list never set reports; no limit on what a list holds.
constexpr std::int32_t kIndexListCapacity = 20000;
// Sets of at least this many vertices are drawn from buffer objects of their
// own when a model's frame is compiled (scene/DrawProgram.h); smaller ones go
// into the display list, where the driver merges them with their neighbours.
constexpr std::size_t kBufferedVertexMinimum = 1024;
// Buffered sets of at most this many vertices store 16-bit indices.
constexpr std::size_t kShortIndexVertices = 65536;
// Corners of one vertex averaged together in one smoothing step (under
// "#zov:OldGeometry").
constexpr int kMaxSmoothedOccurrences = 50;
// Corners of one point whose faces are compared with each other when normals
// are smoothed; a point shared by more is smoothed in runs of this many.
constexpr int kMaxSmoothedCorners = 256;

// One face of an index list: the corner positions [start, end) and the face
// number (empty faces count).
struct FaceRange {
  std::int32_t start;
  std::int32_t end;
  std::int32_t face;
};

// Calls visit(FaceRange) for every run of non-negative entries up to the next
// negative one or the end of the list; an unterminated last run counts.
template <class Visit>
void ForEachFace(const std::vector<std::int32_t>& list, Visit visit) {
  const auto n = static_cast<std::int32_t>(list.size());
  std::int32_t face = 0;
  for (std::int32_t s = 0; s < n;) {
    std::int32_t e = s;
    while (e < n && list[e] >= 0) ++e;
    visit(FaceRange{s, e, face});
    ++face;
    s = e + 1;
  }
}

// A drawing mode is the sum of the parts Prepare finds: one of the two
// normal parts, at most one colour part and at most one texture part. The
// values are those the log and old models know (7 is per-face normals with
// texture coordinates, 20 a line set coloured per polyline).
enum DrawModePart : std::int32_t {
  kNormalsPerCorner = 1,
  kNormalsPerFace = 2,
  kTexCoordsPart = 5,
  kColorsPerCorner = 10,
  kColorsPerFace = 20,
};

// True for the twelve modes Prepare can produce.
bool IsFaceSetMode(std::int32_t mode);

class IndexedFaceSetNode : public GeometryNode {
 public:
  IndexedFaceSetNode() { type = kIndexedFaceSetType; }
  ~IndexedFaceSetNode() override;
  void Draw() override;
  bool DrawsFromBuffers() const override;
  // Draws the set from its buffer objects, uploading them the first time
  // (the arrays are let go then).
  void DrawBuffers();
  // The buffer objects (0 before the first buffered draw).
  unsigned VertexBuffer() const { return buffers.vertices; }
  unsigned IndexBuffer() const { return buffers.indices; }

  // References to vertex data; the entry count is kept so that every index
  // can be checked against what the node really holds.
  void SetCoord(const VertexDataNode& data);
  void SetColor(const VertexDataNode& data);
  void SetNormal(const VertexDataNode& data);
  void SetTexCoord(const VertexDataNode& data);
  // Copy n entries into the list and mark it present.
  void SetCoordIndex(const std::int32_t* entries, std::int32_t n);
  void SetColorIndex(const std::int32_t* entries, std::int32_t n);
  void SetTexCoordIndex(const std::int32_t* entries, std::int32_t n);
  void SetNormalIndex(const std::int32_t* entries, std::int32_t n);
  // Take a list over without copying it and mark it present.
  void SetCoordIndex(std::vector<std::int32_t>&& entries);
  void SetColorIndex(std::vector<std::int32_t>&& entries);
  void SetTexCoordIndex(std::vector<std::int32_t>&& entries);
  void SetNormalIndex(std::vector<std::int32_t>&& entries);

  // PrepareFaces, then PrepareDrawing.
  void Prepare();
  // Takes the vertex data nodes' values again and prepares the set anew
  // (events changed its data or index lists while the world runs).
  virtual void RefreshData();
  // What the reader needs at once: the drawing mode, the index lists the
  // file left out, supplied normals laid out and the faces left out marked.
  void PrepareFaces();
  // The costly rest: generated normals and the vertex arrays. It reads and
  // writes nothing but the set's own record (and reads its vertex data), so
  // sets can run it on other threads while the reader goes on.
  void PrepareDrawing();

  // A set drawn from buffers needs normals it generated only in its arrays:
  // they go (RebuildMesh works them out again). Supplied normals stay.
  void ReleaseGeneratedNormals();
  // Faces left out of drawing because they refer to missing data.
  std::int32_t DroppedFaceCount() const { return droppedFaceCount; }
  // Faces left out because a point of theirs is infinite or undefined.
  std::int32_t InfiniteFaceCount() const { return infiniteFaceCount; }
  bool IsFaceDrawable(std::int32_t face) const {
    return face >= 0 && face < static_cast<std::int32_t>(faceDrawable.size()) && faceDrawable[face] != 0;
  }
  // A face of a non-convex set that crosses itself too often for the
  // tessellator (scene/FaceCrossings.h): it is drawn as a fan.
  bool IsFaceFanned(std::int32_t face) const { return IsFaceDrawable(face) && faceDrawable[face] == kFannedFace; }
  std::int32_t FannedFaceCount() const { return fannedFaceCount; }
  // Logs, once per set, how many faces were left out for missing data and
  // how many for infinite points (nothing when none).
  void ReportDroppedFaces(const std::string& modelName) const;
  // Faces drawn with generated normals because the Normal node lacks theirs.
  std::int32_t RegeneratedNormalFaceCount() const { return regeneratedNormalFaces; }
  // The arrays Draw sends, built by Prepare (and let go once a display list
  // holds them).
  const FaceSetMesh& Mesh() const { return mesh; }
  // Logs one line per set when there are such faces.
  void ReportRegeneratedNormals(const std::string& modelName) const;

  const float* coord = nullptr;
  const float* color = nullptr;
  // One normal per corner position (3 floats each), laid out by Prepare; in
  // per-face modes the slot of a face's first position holds its normal.
  const float* normal = nullptr;
  const float* texCoord = nullptr;
  std::int32_t coordEntries = 0;
  std::int32_t colorEntries = 0;
  std::int32_t normalEntries = 0;
  std::int32_t texCoordEntries = 0;
  bool hasCoord = false;
  bool hasColor = false;
  bool hasNormal = false;
  bool hasTexCoord = false;
  bool normalsGenerated = false;
  // The nodes the data above comes from (null when not given).
  const VertexDataNode* coordNode = nullptr;
  const VertexDataNode* colorNode = nullptr;
  const VertexDataNode* normalNode = nullptr;
  const VertexDataNode* texCoordNode = nullptr;

  std::vector<std::int32_t> coordIndex;
  std::vector<std::int32_t> colorIndex;
  std::vector<std::int32_t> texCoordIndex;
  std::vector<std::int32_t> normalIndex;
  std::int32_t coordIndexCount = kIndexListCapacity;
  std::int32_t colorIndexCount = kIndexListCapacity;
  std::int32_t texCoordIndexCount = kIndexListCapacity;
  std::int32_t normalIndexCount = kIndexListCapacity;
  bool hasCoordIndex = false;
  bool hasColorIndex = false;
  bool hasTexCoordIndex = false;
  bool hasNormalIndex = false;

  bool ccw = true;
  // solid FALSE: both sides are seen, so both are lit.
  bool solid = true;
  bool colorPerVertex = true;
  bool convex = true;
  bool normalPerVertex = true;
  float creaseAngle = 0.0f;
  std::int32_t partCode = 0;
  std::int32_t drawMode = 0;

 protected:
  // Marks the faces (or polylines) whose indices all address stored data in
  // the current drawMode and counts the others.
  void MarkDrawableFaces(bool checkTexCoords);
  // Default colour index list of the drawing modes with colours.
  void FillDefaultColorIndex();

  static constexpr std::uint8_t kFannedFace = 2;
  std::vector<std::uint8_t> faceDrawable;  // 0 left out, 1 drawn, kFannedFace
  std::int32_t fannedFaceCount = 0;
  std::int32_t droppedFaceCount = 0;
  std::int32_t infiniteFaceCount = 0;
  const char* droppedWhat = "Flaechen";

 private:
  void GenerateNormals();
  // By the crease rule, from one normal per face (FaceSetCreases.cpp).
  void GenerateCreaseNormals();
  void ComputeFaceNormals(std::vector<Vec3f>& faceNormals, std::vector<std::int32_t>& faceOf) const;
  // From each corner's own triangle (FaceSetNormals.cpp).
  void ComputeCornerNormals();
  void CorrectNonConvexNormals();
  void SmoothCreases();
  bool FaceCoordsStored(const FaceRange& face) const;
  bool PointIsFinite(std::int32_t index) const;
  bool FaceHasInfinitePoint(const FaceRange& face) const;
  bool CornerIsDrawable(std::int32_t k, bool checkTexCoords) const;
  bool FaceIsDrawable(const FaceRange& face, bool checkTexCoords) const;

  // Supplied normals (FaceSetSuppliedNormals.cpp).
  enum class NormalAddress { kNormalIndex, kCornerPosition, kVertexOrFace };
  void LayOutSuppliedNormals();
  NormalAddress ChooseNormalAddress() const;
  std::int32_t SuppliedNormalEntry(NormalAddress address, const FaceRange& face, std::int32_t k) const;
  bool FaceNormalsStored(NormalAddress address, const FaceRange& face) const;
  void CopySuppliedNormals(NormalAddress address, const FaceRange& face);

  void DrawTriangles(DrawProgram* program);
  // Texture coordinates from the box around the points while the set is
  // drawn, for a textured set without its own (FaceSetDefaultTexCoords.cpp):
  // true when they were switched on.
  bool BeginDefaultTexCoords() const;
  static void EndDefaultTexCoords();
  void UploadBuffers();
  // Builds the arrays again after they were let go (and the generated
  // normals, if they went with them).
  void RebuildMesh();

  // Sends the mesh's arrays, found at the given addresses (client memory) or
  // offsets (bound buffer objects), the indices of the given GL type.
  void SendArrays(std::uintptr_t vertexBase, std::uintptr_t flagBase, std::uintptr_t indexBase,
                  unsigned indexType) const;
  // Fills the bound index buffer, 16-bit where the vertices allow it.
  void UploadIndices();

  // The normals `normal` points at: selected from the Normal node, generated,
  // or both (generated ones for faces whose supplied normals are missing).
  std::vector<float> cornerNormals;
  const float* suppliedNormals = nullptr;
  std::int32_t regeneratedNormalFaces = 0;
  FaceSetMesh mesh;
  bool meshReleased = false;
  bool normalsReleased = false;
  std::size_t preparedVertexCount = 0;
  struct Buffers {
    unsigned vertices = 0;  // interleaved vertices, then the edge flags
    unsigned indices = 0;
    std::size_t flagOffset = 0;
    std::size_t triangles = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
  } buffers;
};

// The parts of a drawing mode: the normal part is below kTexCoordsPart, the
// texture part below kColorsPerCorner, the colour part a multiple of it.
inline std::int32_t NormalPart(std::int32_t mode) { return mode % kTexCoordsPart; }
inline std::int32_t ColorPart(std::int32_t mode) { return mode - mode % kColorsPerCorner; }
inline bool PerCornerNormals(std::int32_t mode) { return NormalPart(mode) == kNormalsPerCorner; }
inline bool HasTexCoords(std::int32_t mode) { return mode % kColorsPerCorner >= kTexCoordsPart; }
inline bool PerCornerColors(std::int32_t mode) { return ColorPart(mode) == kColorsPerCorner; }
inline bool PerFaceColors(std::int32_t mode) { return ColorPart(mode) == kColorsPerFace; }
// What a drawing mode sends with each face, as both drawing paths read it.
struct FaceSetModeParts {
  explicit FaceSetModeParts(std::int32_t mode)
      : cornerNormals(PerCornerNormals(mode)),
        cornerColors(PerCornerColors(mode)),
        faceColors(PerFaceColors(mode)),
        texCoords(HasTexCoords(mode)) {}
  bool cornerNormals;
  bool cornerColors;
  bool faceColors;
  bool texCoords;
};

// Entry `index` of vertex data stored `width` floats per entry.
inline const float* EntryAt(const float* data, std::int32_t index, int width) {
  return data + width * static_cast<std::ptrdiff_t>(index);
}

}  // namespace zov
