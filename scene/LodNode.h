// VRML LOD: draws one of its levels. With ranges, the level is the first
// whose range is farther than the eye's distance from the centre (the last
// level beyond every range); without ranges, the first level.
//
// The level is chosen when the node is drawn, that is when the model's
// display list is compiled; later frames replay that level.
#pragma once

#include <vector>

#include "scene/GroupingNode.h"
#include "scene/Vec3f.h"

namespace zov {

class LodNode : public GroupingNode {
 public:
  LodNode() { type = kLodType; }
  void Draw() override;

  // The level for an eye at the given distance from the centre; -1 when
  // there are no children.
  int LevelFor(double distance) const;

  Vec3f center;
  std::vector<float> range;
  // The level drawn last (the first until the node is drawn).
  int chosenLevel = 0;
};

}  // namespace zov
