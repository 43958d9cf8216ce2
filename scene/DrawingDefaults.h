// The OpenGL drawing state every model's display list starts from, so that a
// model looks the same whichever model was shown before it.
#pragma once

namespace zov {

// Texturing off (no texture bound, modulate), the identity texture matrix,
// and the current colour, normal, texture coordinate and material the viewer
// starts with. Leaves the model-view matrix selected.
void ResetDrawingState();

}  // namespace zov
