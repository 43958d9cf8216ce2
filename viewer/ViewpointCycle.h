// The file's own cameras: the key "v" steps through the current model's
// Viewpoints in file order, and after the last back to the start position.
// Each step prints the Viewpoint's description on the console.
#pragma once

#include "reader/Model.h"
#include "scene/ViewpointList.h"

namespace zov {

// Places the camera as the Viewpoint says: the view turns and moves so the
// eye sits at its position looking along its orientation, with its field of
// view. The rotation keys and the mouse go on from there.
void ApplyViewpoint(const PlacedViewpoint& viewpoint);
// The start camera: field of view, depth range, eye position and rotation as
// after loading a model.
void RestoreStartView();
// The next Viewpoint of the model, or the start position after the last;
// prints what it chose. A model without Viewpoints keeps the camera.
void StepViewpoint(const Model& model);
// Forgets the position in the cycle and restores the start field of view;
// called when a model is loaded.
void ResetViewpointCycle();
// The position in the cycle: -1 at the start position, else the index of
// the Viewpoint shown.
int CurrentViewpointIndex();

}  // namespace zov
