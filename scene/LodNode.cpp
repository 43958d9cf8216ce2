#include "scene/LodNode.h"

#include <GL/gl.h>

#include <cmath>

namespace zov {

namespace {

// The distance from the eye (the origin of eye space) to a point given in
// the coordinates the current model-view matrix maps.
double EyeDistance(const Vec3f& p) {
  float m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  double eye[3];
  for (int r = 0; r < 3; ++r) {
    eye[r] = static_cast<double>(m[r]) * p.x + static_cast<double>(m[4 + r]) * p.y +
             static_cast<double>(m[8 + r]) * p.z + m[12 + r];
  }
  return std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
}

}  // namespace

int LodNode::LevelFor(double distance) const {
  if (childCount == 0) return -1;
  int level = 0;
  if (!range.empty()) {
    level = static_cast<int>(range.size());
    for (std::size_t i = 0; i < range.size(); ++i) {
      if (distance < range[i]) {
        level = static_cast<int>(i);
        break;
      }
    }
  }
  return level < childCount ? level : childCount - 1;
}

void LodNode::Draw() {
  chosenLevel = LevelFor(range.empty() ? 0.0 : EyeDistance(center));
  if (chosenLevel < 0) return;
  DrawOrCall(*children[static_cast<std::size_t>(chosenLevel)]);
}

}  // namespace zov
