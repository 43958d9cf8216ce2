// Where the walk that compiles a model's frame stands, in the coordinates of
// the model's root: the model-view matrix current now, relative to the one
// the frame started from. Lights and shapes drawn later (transparent ones)
// are placed with it, whatever view later frames are drawn from.
#pragma once

#include "scene/Placement.h"

namespace zov {

// The model-view matrix current now is the frame's root.
void NoteFrameRoot();
// The current model-view matrix relative to the root.
Placement PlacementInFrame();

}  // namespace zov
