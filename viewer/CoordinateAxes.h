// The red X, green Y and blue Z axes at the origin, each a line of length 5
// with a small triangle as tick mark at 1, 2, 3 and 4 units. The geometry is
// compiled into a display list on the first draw and replayed afterwards.
#pragma once

#include "scene/Vec3f.h"

namespace zov {

class CoordinateAxes {
 public:
  CoordinateAxes() = default;
  ~CoordinateAxes();
  CoordinateAxes(const CoordinateAxes&) = delete;
  CoordinateAxes& operator=(const CoordinateAxes&) = delete;

  void Draw();

  bool IsCompiled() const { return compiled; }
  unsigned DisplayList() const { return displayList; }

 private:
  void DrawAxis() const;

  Vec3f startPoint{0.0f, 0.0f, 0.0f};
  Vec3f endPoint{5.0f, 0.0f, 0.0f};
  bool compiled = false;
  unsigned displayList = 0;
};

}  // namespace zov
