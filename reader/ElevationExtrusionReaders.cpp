// Readers of the geometries made into face sets (ElevationGrid, Extrusion)
// and of PointSet.
#include <array>

#include "reader/BodyLoop.h"
#include "reader/DrawingBudget.h"
#include "reader/FieldValues.h"
#include "reader/NodeReaders.h"
#include "reader/VertexDataFields.h"
#include "scene/ElevationGridNode.h"
#include "scene/ExtrusionNode.h"
#include "scene/PointSetNode.h"
#include "scene/VertexDataNode.h"

namespace zov {

namespace {

// Fields both generated face sets have.
bool ReadSurfaceField(Model& model, IndexedFaceSetNode* node) {
  // True when the token is one of the four fields both generated face sets share, so the caller
  // stops there. False lets the caller try its own fields.
  if (model.TokenIs("ccw")) {
    ReadBoolField(model, node->ccw);
  } else if (model.TokenIs("creaseAngle")) {
    ReadNumberField(model, node->creaseAngle);
  } else if (model.TokenIs("convex")) {
    // Non-convex faces go through the tessellator only while the model
    // allows it ("#zov:NoTesselation" turns that off).
    bool value = true;
    ReadBoolField(model, value);
    // Example: "convex FALSE" stays false while the model tessellates. With tessellation off it
    // becomes true, and the faces are drawn as if convex.
    node->convex = value || !model.tessellate;
  } else if (model.TokenIs("solid")) {
    ReadBoolField(model, node->solid);
  } else {
    return false;
  }
  return true;
}

void ReadElevationGridField(Model& model, ElevationGridNode* node, std::string& nameBuffer, int level) {
  if (ReadSurfaceField(model, node)) return;
  if (model.TokenIs("height")) {
    node->height = ReadNumberList(model, 1);
  } else if (model.TokenIs("xDimension")) {
    ReadIntegerField(model, node->xDimension);
  } else if (model.TokenIs("zDimension")) {
    ReadIntegerField(model, node->zDimension);
  } else if (model.TokenIs("xSpacing")) {
    ReadNumberField(model, node->xSpacing);
  } else if (model.TokenIs("zSpacing")) {
    ReadNumberField(model, node->zSpacing);
  } else if (model.TokenIs("color")) {
    ReadVertexDataField(model, node, NodeRole::kColor, nameBuffer, level);
  } else if (model.TokenIs("normal")) {
    ReadVertexDataField(model, node, NodeRole::kNormal, nameBuffer, level);
  } else if (model.TokenIs("texCoord")) {
    ReadVertexDataField(model, node, NodeRole::kTextureCoordinate, nameBuffer, level);
  } else if (model.TokenIs("colorPerVertex")) {
    ReadBoolField(model, node->colorPerVertex);
  } else if (model.TokenIs("normalPerVertex")) {
    ReadBoolField(model, node->normalPerVertex);
  }
}

template <std::size_t N>
std::vector<std::array<float, N>> Entries(const std::vector<float>& numbers) {
  // The count rounds down, so an incomplete last group is dropped: 7 numbers with N = 2 give 3
  // pairs and the seventh is ignored.
  std::vector<std::array<float, N>> entries(numbers.size() / N);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t k = 0; k < N; ++k) entries[i][k] = numbers[N * i + k];
  }
  return entries;
}

void ReadExtrusionField(Model& model, ExtrusionNode* node) {
  if (ReadSurfaceField(model, node)) return;
  if (model.TokenIs("crossSection")) {
    node->crossSection = Entries<2>(ReadNumberList(model, 2));
  } else if (model.TokenIs("spine")) {
    // The spine is cleared before it is filled, so a second spine field replaces the first instead
    // of adding to it.
    node->spine.clear();
    for (const auto& p : Entries<3>(ReadNumberList(model, 3))) node->spine.push_back({p[0], p[1], p[2]});
  } else if (model.TokenIs("scale")) {
    node->scale = Entries<2>(ReadNumberList(model, 2));
  } else if (model.TokenIs("orientation")) {
    node->orientation = Entries<4>(ReadNumberList(model, 4));
  } else if (model.TokenIs("beginCap")) {
    ReadBoolField(model, node->beginCap);
  } else if (model.TokenIs("endCap")) {
    ReadBoolField(model, node->endCap);
  }
}

void ReadPointSetField(Model& model, PointSetNode* node, std::string& nameBuffer, int level) {
  const auto readData = [&](NodeRole role, NodeType kind) {
    // The same function takes both a USE and a newly read node. A node of another type changes
    // nothing, so a Color given as coord is ignored.
    const auto take = [&](Node* value) {
      if (value->type != kind) return;
      const auto& data = static_cast<const VertexDataNode&>(*value);
      if (kind == kCoordinateType) {
        node->SetCoord(data);
      } else {
        node->SetColor(data);
      }
    };
    ReadNodeField(model, nameBuffer, role, level, take, take);
  };
  if (model.TokenIs("coord")) {
    readData(NodeRole::kCoordinate, kCoordinateType);
  } else if (model.TokenIs("color")) {
    readData(NodeRole::kColor, kColorType);
  }
}

// The triangles a grid or an extrusion will make, asked before they are
// made (the extrusion's own point budget cuts its spine).
std::uint64_t GridTriangles(const ElevationGridNode& grid) {
  // Rows are limited by the heights actually read. Example: xDimension 4, zDimension 3 and 10
  // heights give rows = min(3, 10 / 4 = 2) = 2, hence 2 · 3 · 1 = 6 triangles.
  if (grid.xDimension < 2 || grid.zDimension < 2) return 0;
  const std::uint64_t columns = static_cast<std::uint64_t>(grid.xDimension);
  const std::uint64_t rows = std::min<std::uint64_t>(grid.zDimension, grid.height.size() / columns);
  return rows < 2 ? 0 : 2 * (columns - 1) * (rows - 1);
}

std::uint64_t ExtrusionTriangles(const ExtrusionNode& extrusion) {
  const std::uint64_t ring = extrusion.crossSection.size();
  // Rings are cut to what the point budget allows. Example: 5 cross-section points on a 3-point
  // spine give 2 · 2 · 4 + 2 · 5 = 26; the caps are counted whether or not beginCap and endCap are
  // set.
  const std::uint64_t rings =
      std::min<std::uint64_t>(extrusion.spine.size(), ring > 0 ? kExtrusionPointBudget / ring + 1 : 0);
  if (ring < 2 || rings < 2) return 0;
  return 2 * (rings - 1) * (ring - 1) + 2 * ring;
}

}  // namespace

Node* ReadElevationGrid(Model& model, const std::string& name, int level) {
  ElevationGridNode* node = model.CreateNode<ElevationGridNode>(name);
  // The model's current oldGeometry setting is copied before the body is read.
  node->oldGeometry = model.oldGeometry;
  {
    Model::BodyScope scope(model, node);
    std::string nameBuffer;
    ReadBody(model, &nameBuffer, [&] { ReadElevationGridField(model, node, nameBuffer, level); });
  }
  // The triangles are held before Generate does the costly work. If they are refused, the grid
  // stays ungenerated and is left out, but it is still returned.
  if (HoldGeometry(model, node, GridTriangles(*node))) {
    node->Generate();
    node->ReportDroppedFaces(model.Path());
    node->ReportRegeneratedNormals(model.Path());
  }
  return node;
}

Node* ReadExtrusion(Model& model, const std::string& name, int) {
  ExtrusionNode* node = model.CreateNode<ExtrusionNode>(name);
  node->oldGeometry = model.oldGeometry;
  {
    Model::BodyScope scope(model, node);
    ReadBody(model, nullptr, [&] { ReadExtrusionField(model, node); });
  }
  // An Extrusion is charged as generated mesh, so a large one can be refused here and is then
  // never generated.
  if (HoldGeometry(model, node, ExtrusionTriangles(*node))) {
    node->Generate();
    node->ReportDroppedFaces(model.Path());
  }
  return node;
}

Node* ReadPointSet(Model& model, const std::string& name, int level) {
  PointSetNode* node = model.CreateNode<PointSetNode>(name);
  Model::BodyScope scope(model, node);
  std::string nameBuffer;
  ReadBody(model, &nameBuffer, [&] { ReadPointSetField(model, node, nameBuffer, level); });
  // The result is not needed, because a refused PointSet is already marked as left out by
  // HoldGeometry.
  HoldGeometry(model, node);
  return node;
}

}  // namespace zov
