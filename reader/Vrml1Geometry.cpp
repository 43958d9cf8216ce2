// VRML 1.0 face, line and point sets: the current coordinates, normals and
// texture coordinates with their index lists, and the materials bound to
// faces, lines or vertices as MaterialBinding says, made into the colour
// lists of zov's sets.
//
// A binding without index takes the materials in order (the face, segment,
// line or vertex number); an _INDEXED binding takes materialIndex, and for
// vertices without it the coordIndex. Materials are cycled when there are
// fewer than the shape needs, with one log line per model.
#include <cstdint>
#include <utility>
#include <vector>

#include "reader/Model.h"
#include "reader/Vrml1Builder.h"
#include "scene/IndexedLineSetNode.h"
#include "scene/PointSetNode.h"
#include "scene/VertexDataNode.h"

namespace zov {

namespace {

using IndexList = std::vector<std::int32_t>;

constexpr float kDefaultCreaseAngle = 0.5f;

// An index field as the file gave it; the default value [-1] counts as
// not given.
const IndexList* GivenIndex(const Vrml1Node& node, const char* field) {
  const Vrml1Value* value = node.Field(field);
  if (value == nullptr || value->longs.empty()) return nullptr;
  if (value->longs.size() == 1 && value->longs[0] == -1) return nullptr;
  return &value->longs;
}

// The index list of a field: moved out of the tree when the node is drawn
// only once, copied otherwise.
IndexList TakeIndex(Vrml1Node& node, const char* field, bool keep, IndexList fallback) {
  for (auto f = node.fields.rbegin(); f != node.fields.rend(); ++f) {
    if (f->name != field) continue;
    return keep ? f->value.longs : std::move(f->value.longs);
  }
  return fallback;
}

bool PerPart(Vrml1Binding b) { return b == Vrml1Binding::kPerPart || b == Vrml1Binding::kPerPartIndexed; }
bool PerFace(Vrml1Binding b) { return b == Vrml1Binding::kPerFace || b == Vrml1Binding::kPerFaceIndexed; }
bool PerVertex(Vrml1Binding b) { return b == Vrml1Binding::kPerVertex || b == Vrml1Binding::kPerVertexIndexed; }
bool Indexed(Vrml1Binding b) {
  return b == Vrml1Binding::kPerPartIndexed || b == Vrml1Binding::kPerFaceIndexed ||
         b == Vrml1Binding::kPerVertexIndexed;
}

// Material numbers brought into 0 .. count - 1; `cycled` notes any that had
// to be.
struct Wrap {
  int count;
  bool cycled = false;
  std::int32_t operator()(std::int64_t value) {
    if (value >= 0 && value < count) return static_cast<std::int32_t>(value);
    cycled = true;
    return static_cast<std::int32_t>(((value % count) + count) % count);
  }
};

// One entry per run of `coordIndex` (face or polyline): the run's number or
// its entry of `given`.
IndexList PerRun(const IndexList& coordIndex, const IndexList* given, Wrap& wrap) {
  IndexList list;
  ForEachFace(coordIndex, [&](const FaceRange& run) {
    const std::size_t k = static_cast<std::size_t>(run.face);
    list.push_back(wrap(given != nullptr && k < given->size() ? (*given)[k] : run.face));
  });
  return list;
}

// One entry per corner, -1 where coordIndex ends a run: the corner's number
// counted over the corners, or its entry of `given`.
IndexList PerCorner(const IndexList& coordIndex, const IndexList* given, Wrap& wrap) {
  IndexList list;
  list.reserve(coordIndex.size());
  std::int64_t corner = 0;
  for (std::size_t i = 0; i < coordIndex.size(); ++i) {
    if (coordIndex[i] < 0) {
      list.push_back(-1);
    } else {
      list.push_back(wrap(given != nullptr ? (i < given->size() ? (*given)[i] : 0) : corner));
      ++corner;
    }
  }
  return list;
}

// Every polyline split into its segments, each a polyline of two points.
IndexList Segments(const IndexList& coordIndex) {
  IndexList list;
  ForEachFace(coordIndex, [&](const FaceRange& run) {
    for (std::int32_t i = run.start; i + 1 < run.end; ++i) {
      list.insert(list.end(), {coordIndex[static_cast<std::size_t>(i)],
                               coordIndex[static_cast<std::size_t>(i) + 1], -1});
    }
  });
  return list;
}

}  // namespace

Node* Vrml1Builder::MakeFaceSet(Vrml1Node& node, const Vrml1Properties& p, bool keep) {
  IndexedFaceSetNode* set = model.CreateNode<IndexedFaceSetNode>("");
  set->SetCoord(*VertexDataFor(p.coordinate, kCoordinateType));
  set->SetCoordIndex(TakeIndex(node, "coordIndex", keep, {0}));
  const Vrml1Node* hints = p.shapeHints;
  set->creaseAngle = kDefaultCreaseAngle;
  if (hints != nullptr) {
    set->ccw = hints->Word("vertexOrdering", "UNKNOWN_ORDERING") != "CLOCKWISE";
    if (hints->Word("faceType", "CONVEX") == "UNKNOWN_FACE_TYPE" && model.tessellate) set->convex = false;
    set->creaseAngle = hints->Number("creaseAngle", kDefaultCreaseAngle);
  }
  BindMaterials(node, p, *set);
  BindNormals(node, p, *set);
  BindTextureCoordinates(node, p, *set);
  set->PrepareFaces();
  set->ReportDroppedFaces(model.Path());
  set->ReportRegeneratedNormals(model.Path());
  model.PrepareDrawing(*set);
  return set;
}

Node* Vrml1Builder::MakeLineSet(Vrml1Node& node, const Vrml1Properties& p, bool keep) {
  IndexedLineSetNode* set = model.CreateNode<IndexedLineSetNode>("");
  set->SetCoord(*VertexDataFor(p.coordinate, kCoordinateType));
  IndexList coordIndex = TakeIndex(node, "coordIndex", keep, {0});
  // Materials per segment: each segment becomes a polyline of its own.
  if (PerPart(p.materialBinding) && MaterialCount(p.material) > 1) coordIndex = Segments(coordIndex);
  set->SetCoordIndex(std::move(coordIndex));
  BindMaterials(node, p, *set);
  set->Prepare();
  set->ReportDroppedFaces(model.Path());
  return set;
}

// Faces (and polylines) take a material each for PER_PART and PER_FACE;
// corners one each for PER_VERTEX.
void Vrml1Builder::BindMaterials(const Vrml1Node& node, const Vrml1Properties& p, IndexedFaceSetNode& set) {
  const int count = MaterialCount(p.material);
  const Vrml1Binding binding = p.materialBinding;
  if (count <= 1 || !(PerPart(binding) || PerFace(binding) || PerVertex(binding))) return;
  set.SetColor(*VertexDataFor(p.material, kColorType));
  const IndexList* given = Indexed(binding) ? GivenIndex(node, "materialIndex") : nullptr;
  Wrap wrap{count};
  if (PerVertex(binding)) {
    set.colorPerVertex = true;
    const IndexList* byCorner = binding == Vrml1Binding::kPerVertexIndexed && given == nullptr ? &set.coordIndex : given;
    set.SetColorIndex(PerCorner(set.coordIndex, byCorner, wrap));
  } else {
    set.colorPerVertex = false;
    set.SetColorIndex(PerRun(set.coordIndex, given, wrap));
  }
  if (wrap.cycled) ReportOnce("VRML 1.0: weniger Materialien als die MaterialBinding braucht: Materialien wiederholt.");
}

// Normals from the current Normal node as NormalBinding says; without a
// Normal node (or for normals it lacks) they are generated.
void Vrml1Builder::BindNormals(const Vrml1Node& node, const Vrml1Properties& p, IndexedFaceSetNode& set) {
  if (p.normal == nullptr) return;
  const VertexDataNode* normals = VertexDataFor(p.normal, kNormalType);
  const int count = normals->EntryCount(3);
  if (count == 0) return;
  set.SetNormal(*normals);
  const Vrml1Binding binding = p.normalBinding;
  // The default binding of normals is PER_VERTEX_INDEXED.
  const bool indexed = Indexed(binding) || binding == Vrml1Binding::kDefault;
  const IndexList* given = indexed ? GivenIndex(node, "normalIndex") : nullptr;
  // Indices past the normals stay as they are: those faces get generated
  // normals, with the set's own log line.
  Wrap keepAll{1 << 30};
  switch (binding) {
    case Vrml1Binding::kOverall: {
      IndexList zero = set.coordIndex;
      for (std::int32_t& entry : zero) entry = entry < 0 ? -1 : 0;
      set.SetNormalIndex(std::move(zero));
      break;
    }
    case Vrml1Binding::kPerPart:
    case Vrml1Binding::kPerPartIndexed:
    case Vrml1Binding::kPerFace:
    case Vrml1Binding::kPerFaceIndexed:
      set.normalPerVertex = false;
      set.SetNormalIndex(PerRun(set.coordIndex, given, keepAll));
      break;
    case Vrml1Binding::kPerVertex:
      set.SetNormalIndex(PerCorner(set.coordIndex, nullptr, keepAll));
      break;
    default:  // DEFAULT and PER_VERTEX_INDEXED
      set.SetNormalIndex(given != nullptr ? IndexList(*given) : IndexList(set.coordIndex));
      break;
  }
}

// Texture coordinates count only under a texture; without a
// TextureCoordinate2 the set makes its default ones.
void Vrml1Builder::BindTextureCoordinates(const Vrml1Node& node, const Vrml1Properties& p,
                                         IndexedFaceSetNode& set) {
  if (p.texture == nullptr || p.textureCoordinate == nullptr) return;
  set.SetTexCoord(*VertexDataFor(p.textureCoordinate, kTextureCoordinateType));
  const IndexList* given = GivenIndex(node, "textureCoordIndex");
  set.SetTexCoordIndex(given != nullptr ? IndexList(*given) : IndexList(set.coordIndex));
}

// The points from startIndex on, numPoints of them (-1: all the rest).
Node* Vrml1Builder::MakePointSet(const Vrml1Node& node, const Vrml1Properties& p) {
  VertexDataNode* coords = VertexDataFor(p.coordinate, kCoordinateType);
  const std::int64_t all = coords->EntryCount(3);
  std::int64_t start = static_cast<std::int64_t>(node.Number("startIndex", 0.0f));
  const std::int64_t wanted = static_cast<std::int64_t>(node.Number("numPoints", -1.0f));
  start = start < 0 ? 0 : (start > all ? all : start);
  const std::int64_t end = wanted < 0 || start + wanted > all ? all : start + wanted;
  if (start != 0 || end != all) {
    VertexDataNode* part = model.CreateNode<VertexDataNode>("");
    part->SetValues(std::vector<float>(coords->values.begin() + start * 3, coords->values.begin() + end * 3));
    part->type = kCoordinateType;
    coords = part;
  }
  PointSetNode* set = model.CreateNode<PointSetNode>("");
  set->SetCoord(*coords);
  const int count = MaterialCount(p.material);
  const Vrml1Binding binding = p.materialBinding;
  if (count > 1 && (PerPart(binding) || PerFace(binding) || PerVertex(binding))) {
    const VertexDataNode* palette = VertexDataFor(p.material, kColorType);
    VertexDataNode* colours = model.CreateNode<VertexDataNode>("");
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(end - start) * 3);
    for (std::int64_t i = 0; i < end - start; ++i) {
      const float* c = palette->Data() + (i % count) * 3;
      values.insert(values.end(), c, c + 3);
    }
    colours->SetValues(std::move(values));
    colours->type = kColorType;
    set->SetColor(*colours);
  }
  return set;
}

}  // namespace zov
