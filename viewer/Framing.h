// Framing: the camera moves so that a model's whole bounding box fits the
// window, looking at the box's centre from the current direction.
#pragma once

#include "reader/Model.h"
#include "scene/SceneBounds.h"

namespace zov {

// Room left around the box, as a share of the window.
constexpr double kFrameMargin = 0.05;

// False, changing nothing, for an empty box. Otherwise the eye translation
// is set, and the near and far planes, the fog distances and the view scale
// (the axes, the wheel's steps) are scaled with the distance, so a model of
// any size is seen as one of ordinary size at the start distance; the fog
// starts behind the box. The next camera reset restores them.
bool FrameBox(const Bounds& box);
// Frames the model's bounds (Transforms and primitive sizes included).
bool FrameModel(const Model& model);

}  // namespace zov
