#include "scene/VertexDataNode.h"

namespace zov {

void VertexDataNode::SetValues(const float* source, std::int32_t n) {
  if (n < 0) n = 0;
  if (n > kVertexDataCapacity) n = kVertexDataCapacity;
  valueCount = n;
  values.assign(source, source + n);
}

}  // namespace zov
