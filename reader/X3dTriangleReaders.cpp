// Readers of the triangle and line sets of X3D: IndexedTriangleSet,
// IndexedTriangleStripSet, IndexedTriangleFanSet, TriangleSet,
// TriangleStripSet, TriangleFanSet and LineSet. Each is made into zov's
// face set (or line set) by writing out its triangles (polylines) as an
// index list; colours, normals and texture coordinates go with the vertex,
// or with the triangle where colorPerVertex or normalPerVertex is FALSE.
// Without a Normal node, a vertex's normal is the average of the triangles
// that share it (normalPerVertex TRUE) or each triangle is flat.
#include <cstdint>
#include <vector>

#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/NodeReaders.h"
#include "reader/VertexDataFields.h"
#include "scene/IndexedLineSetNode.h"

namespace zov {

namespace {

using IndexList = std::vector<std::int32_t>;

constexpr float kAllFacesSmooth = 3.14159265f;

enum class Layout { kTriangles, kStrips, kFans };

struct TriangleFields {
  IndexList index;   // the indexed kinds
  IndexList counts;  // stripCount, fanCount, vertexCount
};

void AddTriangle(IndexList& out, std::int32_t a, std::int32_t b, std::int32_t c) {
  out.insert(out.end(), {a, b, c, -1});
}

// The triangles of one run of vertices: every three for a list of
// triangles; a strip turns every other triangle round, so all keep the
// winding of the first; a fan shares the first vertex.
template <class At>
void AddRun(Layout layout, std::size_t length, At at, IndexList& out) {
  switch (layout) {
    case Layout::kTriangles:
      for (std::size_t i = 0; i + 2 < length; i += 3) AddTriangle(out, at(i), at(i + 1), at(i + 2));
      break;
    case Layout::kStrips:
      for (std::size_t i = 0; i + 2 < length; ++i) {
        if (i % 2 == 0) {
          AddTriangle(out, at(i), at(i + 1), at(i + 2));
        } else {
          AddTriangle(out, at(i + 1), at(i), at(i + 2));
        }
      }
      break;
    case Layout::kFans:
      for (std::size_t i = 1; i + 1 < length; ++i) AddTriangle(out, at(0), at(i), at(i + 1));
      break;
  }
}

// The indexed kinds: runs of `index` end at -1 (a list of triangles has one
// run).
IndexList IndexedTriangles(Layout layout, const IndexList& index) {
  IndexList out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= index.size(); ++i) {
    if (i < index.size() && (index[i] >= 0 || layout == Layout::kTriangles)) continue;
    AddRun(layout, i - start, [&](std::size_t k) { return index[start + k]; }, out);
    start = i + 1;
  }
  return out;
}

// The kinds without index: the coordinates in order, in runs of the given
// counts (one run of all of them when there are none). Runs never reach
// past the coordinates there are, so the list is bounded by the file.
IndexList OrderedTriangles(Layout layout, const IndexList& counts, std::int32_t points) {
  IndexList out;
  const auto run = [&](std::int32_t start, std::int32_t length) {
    AddRun(layout, static_cast<std::size_t>(length), [&](std::size_t k) { return start + static_cast<std::int32_t>(k); },
           out);
  };
  if (layout == Layout::kTriangles) {
    run(0, points);
    return out;
  }
  std::int32_t start = 0;
  for (const std::int32_t count : counts) {
    if (count <= 0) continue;
    const std::int32_t length = count < points - start ? count : points - start;
    run(start, length);
    start += length;
    if (start >= points) break;
  }
  return out;
}

bool ReadTriangleField(Model& model, IndexedFaceSetNode* node, TriangleFields& fields, std::string& nameBuffer,
                       int level) {
  if (model.TokenIs("coord")) {
    ReadVertexDataField(model, node, NodeRole::kCoordinate, nameBuffer, level);
  } else if (model.TokenIs("color")) {
    ReadVertexDataField(model, node, NodeRole::kColor, nameBuffer, level);
  } else if (model.TokenIs("normal")) {
    ReadVertexDataField(model, node, NodeRole::kNormal, nameBuffer, level);
  } else if (model.TokenIs("texCoord")) {
    ReadVertexDataField(model, node, NodeRole::kTextureCoordinate, nameBuffer, level);
  } else if (model.TokenIs("index")) {
    fields.index = ReadIntegerList(model);
  } else if (model.TokenIs("stripCount") || model.TokenIs("fanCount") || model.TokenIs("vertexCount")) {
    fields.counts = ReadIntegerList(model);
  } else if (model.TokenIs("ccw")) {
    ReadBoolField(model, node->ccw);
  } else if (model.TokenIs("colorPerVertex")) {
    ReadBoolField(model, node->colorPerVertex);
  } else if (model.TokenIs("normalPerVertex")) {
    ReadBoolField(model, node->normalPerVertex);
  } else {
    return false;
  }
  return true;
}

Node* ReadComposedSet(Model& model, const std::string& name, int level, Layout layout, bool indexed) {
  IndexedFaceSetNode* node = model.CreateNode<IndexedFaceSetNode>(name);
  TriangleFields fields;
  {
    Model::BodyScope scope(model, node);
    std::string nameBuffer;
    ReadBody(model, &nameBuffer, [&] { ReadTriangleField(model, node, fields, nameBuffer, level); });
  }
  IndexList triangles = indexed ? IndexedTriangles(layout, fields.index)
                                : OrderedTriangles(layout, fields.counts, node->coordEntries);
  // Per vertex, normals go with the coordinates as colours and texture
  // coordinates do by default.
  if (node->hasNormal && node->normalPerVertex) node->SetNormalIndex(IndexList(triangles));
  node->SetCoordIndex(std::move(triangles));
  if (!node->hasNormal && node->normalPerVertex) node->creaseAngle = kAllFacesSmooth;
  node->PrepareFaces();
  node->ReportDroppedFaces(model.Path());
  node->ReportRegeneratedNormals(model.Path());
  model.PrepareDrawing(*node);
  return node;
}

}  // namespace

Node* ReadIndexedTriangleSet(Model& model, const std::string& name, int level) {
  return ReadComposedSet(model, name, level, Layout::kTriangles, true);
}
Node* ReadIndexedTriangleStripSet(Model& model, const std::string& name, int level) {
  return ReadComposedSet(model, name, level, Layout::kStrips, true);
}
Node* ReadIndexedTriangleFanSet(Model& model, const std::string& name, int level) {
  return ReadComposedSet(model, name, level, Layout::kFans, true);
}
Node* ReadTriangleSet(Model& model, const std::string& name, int level) {
  return ReadComposedSet(model, name, level, Layout::kTriangles, false);
}
Node* ReadTriangleStripSet(Model& model, const std::string& name, int level) {
  return ReadComposedSet(model, name, level, Layout::kStrips, false);
}
Node* ReadTriangleFanSet(Model& model, const std::string& name, int level) {
  return ReadComposedSet(model, name, level, Layout::kFans, false);
}

// LineSet: polylines of vertexCount coordinates each, in order.
Node* ReadLineSet(Model& model, const std::string& name, int level) {
  IndexedLineSetNode* node = model.CreateNode<IndexedLineSetNode>(name);
  TriangleFields fields;
  {
    Model::BodyScope scope(model, node);
    std::string nameBuffer;
    ReadBody(model, &nameBuffer, [&] { ReadTriangleField(model, node, fields, nameBuffer, level); });
  }
  IndexList lines;
  std::int32_t start = 0;
  for (const std::int32_t count : fields.counts) {
    if (count <= 0 || start >= node->coordEntries) continue;
    const std::int32_t length = count < node->coordEntries - start ? count : node->coordEntries - start;
    for (std::int32_t i = 0; i < length; ++i) lines.push_back(start + i);
    lines.push_back(-1);
    start += length;
  }
  node->SetCoordIndex(std::move(lines));
  node->Prepare();
  node->ReportDroppedFaces(model.Path());
  return node;
}

}  // namespace zov
