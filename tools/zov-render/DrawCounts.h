// What a model puts on the screen, counted through OpenGL's feedback mode:
// the polygons and line strips that survive culling and clipping in the
// current view.
#pragma once

namespace zov {

class Model;

struct DrawCounts {
  long polygons = 0;  // each triangle of a fan or strip, each quad, each face
  long lineStrips = 0;
  bool complete = true;  // false when a huge model overflowed the feedback buffer
};

// Replays the model's display list (it must have been drawn once) in
// feedback mode with filled polygons; leaves the polygon mode filled.
DrawCounts CountDrawn(Model& model);

}  // namespace zov
