// Texture coordinates of a face set that names none, as VRML97 defines
// them: from the box around the set's points, s runs from 0 to 1 along the
// box's longest side and t along the next longest, over the same length
// (from 0 to the ratio of the two sides); ties go to x before y before z.
// Both are linear in the point, so OpenGL generates them from two object
// planes while the set is drawn, and no array carries them.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

namespace {

struct Box {
  std::array<float, 3> min{};
  std::array<float, 3> max{};
  bool empty = true;
};

}  // namespace

bool IndexedFaceSetNode::BeginDefaultTexCoords() const {
  if (oldGeometry || HasTexCoords(drawMode) || !IsFaceSetMode(drawMode) || !MayBeTextured()) return false;
  Box box;
  for (const std::int32_t index : coordIndex) {
    if (index < 0 || index >= coordEntries) continue;
    const float* p = EntryAt(coord, index, 3);
    for (int i = 0; i < 3; ++i) {
      box.min[i] = box.empty ? p[i] : std::min(box.min[i], p[i]);
      box.max[i] = box.empty ? p[i] : std::max(box.max[i], p[i]);
    }
    box.empty = false;
  }
  if (box.empty) return false;
  const std::array<float, 3> size{box.max[0] - box.min[0], box.max[1] - box.min[1], box.max[2] - box.min[2]};
  // The axes by size, longest first; a stable sort keeps x, y, z for ties.
  std::array<int, 3> axes{0, 1, 2};
  std::stable_sort(axes.begin(), axes.end(), [&](int a, int b) { return size[a] > size[b]; });
  const int sAxis = axes[0];
  const int tAxis = axes[1];
  const double scale = size[sAxis] > 0.0f ? 1.0 / size[sAxis] : 0.0;
  GLdouble sPlane[4] = {0.0, 0.0, 0.0, -box.min[sAxis] * scale};
  GLdouble tPlane[4] = {0.0, 0.0, 0.0, -box.min[tAxis] * scale};
  sPlane[sAxis] = scale;
  tPlane[tAxis] = scale;
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  glTexGendv(GL_S, GL_OBJECT_PLANE, sPlane);
  glTexGendv(GL_T, GL_OBJECT_PLANE, tPlane);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  return true;
}

void IndexedFaceSetNode::EndDefaultTexCoords() {
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}

}  // namespace zov
