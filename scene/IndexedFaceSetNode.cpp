// Face set record: setters, Prepare and the check of every index against the
// data it addresses.
#include "scene/IndexedFaceSetNode.h"

#include <GL/gl.h>

#include <cmath>
#include <utility>

#include "scene/DrawProgram.h"
#include "scene/FaceCrossings.h"
#include "scene/VertexDataNode.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

void CopyList(std::vector<std::int32_t>& list, std::int32_t& count, bool& present,
              const std::int32_t* entries, std::int32_t n) {
  // A negative count gives an empty list that still counts as present.
  if (n < 0) n = 0;
  list.assign(entries, entries + n);
  count = n;
  present = true;
}

void TakeList(std::vector<std::int32_t>& list, std::int32_t& count, bool& present,
              std::vector<std::int32_t>&& entries) {
  list = std::move(entries);
  count = static_cast<std::int32_t>(list.size());
  present = true;
}

// A position past the end of the list fails, so a colour or texture index list shorter than
// coordIndex leaves the later corners undrawable.
bool InRange(const std::vector<std::int32_t>& list, std::int32_t position, std::int32_t entries) {
  if (position >= static_cast<std::int32_t>(list.size())) return false;
  const std::int32_t index = list[position];
  return index >= 0 && index < entries;
}

}  // namespace

// Splits the mode into its three parts and checks each against the known values; for example 27
// gives normals 27 % 5 = 2, texture 27 % 10 - 2 = 5 and colours 27 - 7 = 20, while a line set's 20
// has normal part 0 and fails.
bool IsFaceSetMode(std::int32_t mode) {
  const std::int32_t normals = NormalPart(mode);
  const std::int32_t texture = mode % kColorsPerCorner - normals;
  const std::int32_t colors = ColorPart(mode);
  const bool knownNormals = normals == kNormalsPerCorner || normals == kNormalsPerFace;
  const bool knownTexture = texture == 0 || texture == kTexCoordsPart;
  const bool knownColors = colors == 0 || colors == kColorsPerCorner || colors == kColorsPerFace;
  return knownNormals && knownTexture && knownColors;
}

void IndexedFaceSetNode::SetCoord(const VertexDataNode& data) {
  coordNode = &data;
  // The pointer and entry count are copied from the node, which keeps the values; RefreshData
  // takes both again after its data changes.
  coord = data.Data();
  coordEntries = data.EntryCount(3);
  hasCoord = true;
}

void IndexedFaceSetNode::SetColor(const VertexDataNode& data) {
  colorNode = &data;
  color = data.Data();
  colorEntries = data.EntryCount(3);
  hasColor = true;
}

void IndexedFaceSetNode::SetNormal(const VertexDataNode& data) {
  normalNode = &data;
  suppliedNormals = data.Data();
  normal = suppliedNormals;
  normalEntries = data.EntryCount(3);
  hasNormal = true;
  // A supplied Normal node replaces normals laid out earlier; they are no
  // longer addressed.
  normalsGenerated = false;
  cornerNormals.clear();
}

void IndexedFaceSetNode::SetTexCoord(const VertexDataNode& data) {
  texCoordNode = &data;
  texCoord = data.Data();
  // Texture coordinates are counted at two floats an entry, the other data at three.
  texCoordEntries = data.EntryCount(2);
  hasTexCoord = true;
}

void IndexedFaceSetNode::SetCoordIndex(const std::int32_t* entries, std::int32_t n) {
  CopyList(coordIndex, coordIndexCount, hasCoordIndex, entries, n);
}

void IndexedFaceSetNode::SetColorIndex(const std::int32_t* entries, std::int32_t n) {
  CopyList(colorIndex, colorIndexCount, hasColorIndex, entries, n);
}

void IndexedFaceSetNode::SetTexCoordIndex(const std::int32_t* entries, std::int32_t n) {
  CopyList(texCoordIndex, texCoordIndexCount, hasTexCoordIndex, entries, n);
}

void IndexedFaceSetNode::SetNormalIndex(const std::int32_t* entries, std::int32_t n) {
  CopyList(normalIndex, normalIndexCount, hasNormalIndex, entries, n);
}

void IndexedFaceSetNode::SetCoordIndex(std::vector<std::int32_t>&& entries) {
  TakeList(coordIndex, coordIndexCount, hasCoordIndex, std::move(entries));
}

void IndexedFaceSetNode::SetColorIndex(std::vector<std::int32_t>&& entries) {
  TakeList(colorIndex, colorIndexCount, hasColorIndex, std::move(entries));
}

void IndexedFaceSetNode::SetTexCoordIndex(std::vector<std::int32_t>&& entries) {
  TakeList(texCoordIndex, texCoordIndexCount, hasTexCoordIndex, std::move(entries));
}

void IndexedFaceSetNode::SetNormalIndex(std::vector<std::int32_t>&& entries) {
  TakeList(normalIndex, normalIndexCount, hasNormalIndex, std::move(entries));
}

void IndexedFaceSetNode::FillDefaultColorIndex() {
  if (hasColorIndex) return;
  if (colorPerVertex) {
    // Each corner takes the colour entry of its coordinate index; the count
    // keeps its old value, as the list was never set.
    colorIndex = coordIndex;
  } else {
    // Face f takes colour entry f.
    colorIndexCount = coordIndexCount;
    // Entry f holds f; the list is as long as coordIndex, and faces never outnumber its entries.
    colorIndex.resize(coordIndex.size());
    for (std::size_t i = 0; i < colorIndex.size(); ++i) colorIndex[i] = static_cast<std::int32_t>(i);
  }
}

void IndexedFaceSetNode::Prepare() {
  // PrepareFaces must come first: PrepareDrawing relies on the drawing mode, the index lists and
  // the face marks it sets.
  PrepareFaces();
  PrepareDrawing();
}

void IndexedFaceSetNode::RefreshData() {
  // Each setter reads the node's current pointer and entry count again; SetNormal also drops
  // normals laid out earlier.
  if (coordNode != nullptr) SetCoord(*coordNode);
  if (colorNode != nullptr) SetColor(*colorNode);
  if (normalNode != nullptr) SetNormal(*normalNode);
  if (texCoordNode != nullptr) SetTexCoord(*texCoordNode);
  Prepare();
}

void IndexedFaceSetNode::PrepareFaces() {
  // Without coordinates or a coordinate index there is nothing to draw, and drawMode keeps its old
  // value.
  if (!hasCoord || !hasCoordIndex) return;
  // partCode ends as the last part added and drawMode as their sum: per-corner normals, per-face
  // colours and texture coordinates give 1 + 20 + 5 = 26, with partCode 5.
  partCode = normalPerVertex ? kNormalsPerCorner : kNormalsPerFace;
  drawMode = partCode;
  // Supplied normals are laid out here: the faces they leave without
  // normals are counted for the reader's message.
  if (hasNormal) LayOutSuppliedNormals();
  if (hasColor) {
    partCode = colorPerVertex ? kColorsPerCorner : kColorsPerFace;
    drawMode += partCode;
    FillDefaultColorIndex();
  }
  if (hasTexCoord) {
    partCode = kTexCoordsPart;
    drawMode += partCode;
    // Texture coordinates left without an index are addressed as the points are.
    if (!hasTexCoordIndex) texCoordIndex = coordIndex;
  }
  // Marking runs last, as it reads the finished mode and the lists filled above.
  MarkDrawableFaces(HasTexCoords(drawMode));
}

void IndexedFaceSetNode::PrepareDrawing() {
  if (!hasCoord || !hasCoordIndex) return;
  if (!hasNormal) GenerateNormals();
  mesh = BuildFaceSetMesh(*this);
  meshReleased = false;
  preparedVertexCount = mesh.VertexCount();
}

void IndexedFaceSetNode::ReleaseGeneratedNormals() {
  if (!DrawsFromBuffers() || !normalsGenerated || hasNormal) return;
  // Swapping with an empty vector frees the memory, which clear would keep.
  std::vector<float>().swap(cornerNormals);
  normal = nullptr;
  // RebuildMesh sees this flag and generates the normals again before it builds the arrays.
  normalsReleased = true;
}

// Normals need no check here: Prepare gives every corner position one.
bool IndexedFaceSetNode::CornerIsDrawable(std::int32_t k, bool checkTexCoords) const {
  // Entries inside a face are never negative, so only the upper bound is checked, and it comes
  // before PointIsFinite reads the point.
  if (coordIndex[k] >= coordEntries) return false;
  if (!PointIsFinite(coordIndex[k])) return false;
  // Colours are checked per corner only in per-corner colour modes; per-face colours are checked
  // once per face in FaceIsDrawable.
  if (PerCornerColors(drawMode) && !InRange(colorIndex, k, colorEntries)) return false;
  if (checkTexCoords && !InRange(texCoordIndex, k, texCoordEntries)) return false;
  return true;
}

bool IndexedFaceSetNode::FaceIsDrawable(const FaceRange& face, bool checkTexCoords) const {
  // Per-face colour entries are looked up by the face's number, not by a corner position.
  if (PerFaceColors(drawMode) && !InRange(colorIndex, face.face, colorEntries)) return false;
  for (std::int32_t k = face.start; k < face.end; ++k) {
    if (!CornerIsDrawable(k, checkTexCoords)) return false;
  }
  return true;
}

// An infinite or undefined coordinate (read as such, or computed from
// numbers too large) has no place on the screen, and the tessellator and the
// rasterizer are not made for it: its faces are left out.
bool IndexedFaceSetNode::PointIsFinite(std::int32_t index) const {
  const float* p = EntryAt(coord, index, 3);
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

bool IndexedFaceSetNode::FaceHasInfinitePoint(const FaceRange& face) const {
  for (std::int32_t k = face.start; k < face.end; ++k) {
    const std::int32_t index = coordIndex[k];
    // Only indices within the data are read; an out-of-range one is left to the dropped-face
    // count.
    if (index >= 0 && index < coordEntries && !PointIsFinite(index)) return true;
  }
  return false;
}

void IndexedFaceSetNode::MarkDrawableFaces(bool checkTexCoords) {
  faceDrawable.clear();
  droppedFaceCount = 0;
  infiniteFaceCount = 0;
  fannedFaceCount = 0;
  // Only non-convex sets in a face-set mode go through the tessellator, so only they are checked
  // for self-crossings.
  const bool tessellated = !convex && IsFaceSetMode(drawMode);
  ForEachFace(coordIndex, [&](const FaceRange& face) {
    const bool drawable = FaceIsDrawable(face, checkTexCoords);
    const bool fanned =
        drawable && tessellated && CrossesItselfTooOften(coord, &coordIndex[face.start], face.end - face.start);
    // A fanned face is drawable as well; its mark kFannedFace makes it drawn as a fan.
    faceDrawable.push_back(fanned ? kFannedFace : (drawable ? 1 : 0));
    if (fanned) ++fannedFaceCount;
    if (drawable) return;
    // An undrawable face with an infinite point counts as infinite even if it also refers to
    // missing data; otherwise it counts as dropped.
    if (FaceHasInfinitePoint(face)) {
      ++infiniteFaceCount;
    } else {
      ++droppedFaceCount;
    }
  });
}

void IndexedFaceSetNode::ReportDroppedFaces(const std::string& modelName) const {
  if (droppedFaceCount != 0) {
    // droppedWhat supplies the word for what was left out, "Flaechen" unless it was changed.
    FormatMessage(
        "Dieses Modell (%s) ist fehlerhaft.\n%d %s verweisen auf fehlende Daten und werden nicht gezeichnet.",
        modelName.c_str(), droppedFaceCount, droppedWhat);
    LogLine();
  }
  if (fannedFaceCount != 0) {
    FormatMessage("Dieses Modell (%s): %d Flaechen kreuzen sich mehr als %d mal und werden als Faecher gezeichnet.",
                  modelName.c_str(), fannedFaceCount, kMaxTessellatedCrossings);
    LogLine();
  }
  if (infiniteFaceCount != 0) {
    FormatMessage("Dieses Modell (%s): %d %s haben Punkte mit unendlichen oder ungueltigen Koordinaten und "
                  "werden nicht gezeichnet.",
                  modelName.c_str(), infiniteFaceCount, droppedWhat);
    LogLine();
  }
}

void IndexedFaceSetNode::ReportRegeneratedNormals(const std::string& modelName) const {
  if (regeneratedNormalFaces == 0) return;
  FormatMessage(
      "Dieses Modell (%s): %d Flaechen verweisen auf fehlende Normalen und werden mit berechneten "
      "Normalen gezeichnet.",
      modelName.c_str(), regeneratedNormalFaces);
  LogLine();
}

void IndexedFaceSetNode::RebuildMesh() {
  // Normals released for buffered drawing are generated again before the arrays are built, as the
  // mesh needs them.
  if (normalsReleased) {
    GenerateNormals();
    normalsReleased = false;
  }
  mesh = BuildFaceSetMesh(*this);
  meshReleased = false;
}

void IndexedFaceSetNode::Draw() {
  // A program is taken only for a set drawn from buffers while a frame is being recorded;
  // otherwise it stays null.
  DrawProgram* program = DrawsFromBuffers() ? DrawProgram::Recording() : nullptr;
  // Arrays let go once a display list held them are built again before this draw.
  if (program == nullptr && meshReleased) RebuildMesh();
  DrawTriangles(program);
  EndTexturing();
  if (program != nullptr) return;
  // A display list being compiled has copied the arrays: they are let go
  // at once, so that they and the list's copy do not pile up while a large
  // model compiles. A set drawn again (used twice) builds them again.
  GLint list = 0;
  glGetIntegerv(GL_LIST_INDEX, &list);
  if (list != 0) {
    mesh = FaceSetMesh{};
    meshReleased = true;
  }
}

}  // namespace zov
