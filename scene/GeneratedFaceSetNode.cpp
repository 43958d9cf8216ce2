/*
 * Stores generated points, faces and texture coordinates in members of the node and hands them to
 * the face set's setters, so the pointers the face set keeps address data owned by the node
 * itself.
 */
#include "scene/GeneratedFaceSetNode.h"

#include <utility>

namespace zov {

namespace {

void SetList(std::vector<std::int32_t>& list, std::int32_t& count, bool& present,
             std::vector<std::int32_t> entries) {
  list = std::move(entries);
  count = static_cast<std::int32_t>(list.size());
  present = true;
}

}  // namespace

void GeneratedFaceSetNode::UsePoints(std::vector<float> coords, std::vector<std::int32_t> faces) {
  points.values = std::move(coords);
  points.valueCount = static_cast<std::int32_t>(points.values.size());
  // SetCoord reads the pointer and entry count, so valueCount has to be set before it runs.
  SetCoord(points);
  SetList(coordIndex, coordIndexCount, hasCoordIndex, std::move(faces));
}

void GeneratedFaceSetNode::UseDefaultTexCoords(std::vector<float> coords, std::vector<std::int32_t> index) {
  if (hasTexCoord) return;
  defaultTexCoords.values = std::move(coords);
  defaultTexCoords.valueCount = static_cast<std::int32_t>(defaultTexCoords.values.size());
  SetTexCoord(defaultTexCoords);
  // With no index list, hasTexCoordIndex stays false and PrepareFaces copies coordIndex in its
  // place.
  if (!index.empty()) SetList(texCoordIndex, texCoordIndexCount, hasTexCoordIndex, std::move(index));
}

}  // namespace zov
