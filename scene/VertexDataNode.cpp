#include "scene/VertexDataNode.h"

#include <utility>

namespace zov {

void VertexDataNode::SetValues(const float* source, std::int32_t n) {
  if (n < 0) n = 0;
  valueCount = n;
  values.assign(source, source + n);
}

void VertexDataNode::SetValues(std::vector<float>&& source) {
  values = std::move(source);
  valueCount = static_cast<std::int32_t>(values.size());
}

}  // namespace zov
