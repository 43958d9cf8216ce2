// VRML PointSet: the points of a Coordinate node, each in its colour from a
// Color node (entry i for point i) or in the material's emissive colour. Points are
// drawn unlit, 3 pixels wide.
#pragma once

#include <cstdint>

#include "scene/GeometryNode.h"

namespace zov {

class VertexDataNode;

constexpr float kPointSize = 3.0f;

class PointSetNode : public GeometryNode {
 public:
  PointSetNode() { type = kPointSetType; }
  void SetCoord(const VertexDataNode& data);
  void SetColor(const VertexDataNode& data);
  // Takes the vertex data nodes' values again (events changed them).
  void RefreshData();
  void Draw() override;
  bool DrawnUnlit() const override { return true; }

  // The points drawn: colours, when given, must cover every one of them.
  std::int32_t DrawnPointCount() const;

  const float* coord = nullptr;
  const float* color = nullptr;
  std::int32_t coordEntries = 0;
  std::int32_t colorEntries = 0;
  bool hasCoord = false;
  bool hasColor = false;
  const VertexDataNode* coordNode = nullptr;
  const VertexDataNode* colorNode = nullptr;
};

}  // namespace zov
