// The data of a Coordinate, Color, Normal or TextureCoordinate node: floats
// back to back, three per entry (two for texture coordinates). The type code
// tells the kind; the node itself draws nothing.
//
// Storage follows what was read: the node holds exactly the floats it was
// given, as many as the file holds.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/Node.h"

namespace zov {

// The count a node never filled reports; no limit on what it holds.
constexpr std::int32_t kVertexDataCapacity = 12000;

class VertexDataNode : public Node {
 public:
  VertexDataNode() = default;
  void Draw() override {}

  // Stores n floats and counts them.
  void SetValues(const float* source, std::int32_t n);
  // Takes the floats over without copying them.
  void SetValues(std::vector<float>&& source);

  // Whole entries of the given width that the node holds; a trailing partial
  // entry does not count.
  std::int32_t EntryCount(int floatsPerEntry) const {
    return static_cast<std::int32_t>(values.size()) / floatsPerEntry;
  }
  const float* Data() const { return values.data(); }

  std::vector<float> values;
  // The number of floats stored; a node never filled reports
  // kVertexDataCapacity, though it holds nothing.
  std::int32_t valueCount = kVertexDataCapacity;
};

}  // namespace zov
