// Normals a face set takes from its Normal node. They are laid out one per
// corner position, so that drawing reads them the same way as generated ones.
//
// Which entry a corner (or a face) takes:
// - with a normalIndex list: entry normalIndex[k] for corner position k, or
//   normalIndex[f] for face f when normals belong to faces;
// - without one, when the node holds a normal for every corner position up to
//   the last corner: entry k (entry s, the face's first position, per face),
//   as files written for this viewer expect;
// - otherwise, as exporters write them: entry coordIndex[k] per corner, entry
//   f per face.
// A face whose entries are missing (past the node's data, a negative index, a
// normalIndex list too short) is drawn with generated normals, as a face set
// without Normal node would be.
#include <cstddef>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

namespace {

std::int32_t EntryOf(const std::vector<std::int32_t>& list, std::int32_t position) {
  if (position < 0 || position >= static_cast<std::int32_t>(list.size())) return -1;
  return list[position];
}

// The position of the last corner of the list, or -1 when it has none.
std::int32_t LastCornerPosition(const std::vector<std::int32_t>& list) {
  for (auto k = static_cast<std::int32_t>(list.size()) - 1; k >= 0; --k) {
    if (list[k] >= 0) return k;
  }
  return -1;
}

}  // namespace

IndexedFaceSetNode::NormalAddress IndexedFaceSetNode::ChooseNormalAddress() const {
  if (hasNormalIndex) return NormalAddress::kNormalIndex;
  if (normalEntries > LastCornerPosition(coordIndex)) return NormalAddress::kCornerPosition;
  return NormalAddress::kVertexOrFace;
}

// The entry of corner position k, or of the face when normals belong to faces
// (k is then not used); -1 when the file gives none.
std::int32_t IndexedFaceSetNode::SuppliedNormalEntry(NormalAddress address, const FaceRange& face,
                                                     std::int32_t k) const {
  const bool perCorner = normalPerVertex;
  switch (address) {
    case NormalAddress::kNormalIndex:
      return EntryOf(normalIndex, perCorner ? k : face.face);
    case NormalAddress::kCornerPosition:
      return perCorner ? k : face.start;
    case NormalAddress::kVertexOrFace:
      return perCorner ? EntryOf(coordIndex, k) : face.face;
  }
  return -1;
}

bool IndexedFaceSetNode::FaceNormalsStored(NormalAddress address, const FaceRange& face) const {
  auto stored = [&](std::int32_t entry) { return entry >= 0 && entry < normalEntries; };
  if (!normalPerVertex) return stored(SuppliedNormalEntry(address, face, face.start));
  for (std::int32_t k = face.start; k < face.end; ++k) {
    if (!stored(SuppliedNormalEntry(address, face, k))) return false;
  }
  return true;
}

void IndexedFaceSetNode::CopySuppliedNormals(NormalAddress address, const FaceRange& face) {
  auto copy = [&](std::int32_t slot, std::int32_t entry) {
    const float* from = EntryAt(suppliedNormals, entry, 3);
    float* to = cornerNormals.data() + 3 * static_cast<std::ptrdiff_t>(slot);
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  };
  if (!normalPerVertex) {
    copy(face.start, SuppliedNormalEntry(address, face, face.start));
    return;
  }
  for (std::int32_t k = face.start; k < face.end; ++k) copy(k, SuppliedNormalEntry(address, face, k));
}

// Faces whose points are missing are left out of drawing anyway and need no
// normals; an empty face shows nothing, so a missing normal of its own is not
// counted either.
void IndexedFaceSetNode::LayOutSuppliedNormals() {
  const NormalAddress address = ChooseNormalAddress();
  regeneratedNormalFaces = 0;
  ForEachFace(coordIndex, [&](const FaceRange& face) {
    if (face.end > face.start && FaceCoordsStored(face) && !FaceNormalsStored(address, face)) {
      ++regeneratedNormalFaces;
    }
  });
  if (regeneratedNormalFaces > 0) {
    GenerateNormals();
  } else {
    cornerNormals.assign(3 * coordIndex.size(), 0.0f);
    normalsGenerated = false;
  }
  normal = cornerNormals.data();
  ForEachFace(coordIndex, [&](const FaceRange& face) {
    if (FaceCoordsStored(face) && FaceNormalsStored(address, face)) CopySuppliedNormals(address, face);
  });
}

}  // namespace zov
