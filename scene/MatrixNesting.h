// How deep the modelview matrix stack and display-list calls go while a
// model's frame and its shared lists are compiled.
//
// OpenGL keeps at least 32 modelview matrices (Mesa exactly 32) and calls
// display lists at most 64 deep, while the reader accepts 200 nested
// grouping levels. A Transform pushes the matrix as long as the stack has
// room (keeping one entry spare: picking replays the frame one matrix
// deeper); deeper ones keep their matrices on the CPU:
// the first of them pushes once, and each placement below it restores that
// saved matrix (pop and push again) and multiplies the product of the
// Transforms from there down. Only matrices relative to the saved one are
// multiplied, never absolute ones, so the lists replay right under any view.
// A shared node's list is called only where its own pushes and calls still
// fit; elsewhere the node is drawn in place.
#pragma once

#include <vector>

#include "scene/Node.h"
#include "scene/Placement.h"

namespace zov {

class MatrixNesting {
 public:
  // A model's frame is compiled from here, at the current stack depth.
  static void BeginFrame();
  // Pushes the matrix when the stack has room for it and one spare entry:
  // true then, and the caller multiplies its transform and ends with Pop.
  static bool TryPush();
  static void Pop();
  // Otherwise: the transform `p` is multiplied on the CPU with those around
  // it until LeavePlacement.
  static void EnterPlacement(const Placement& p);
  static void LeavePlacement();
  // Whether the node has a shared list whose pushes and nested calls fit at
  // this depth; otherwise it is drawn in place.
  static bool ListFits(const Node& node);
  // Calls the node's shared list (where ListFits).
  static void CallList(const Node& node);
  // Compiles `node` into a display list of its own and notes in the node
  // what the list needs wherever it is called.
  static void CompileList(Node& node);

  // The nesting of what is being compiled: the frame, or one shared list
  // (which counts from zero, as it may be called at any depth).
  struct State {
    int base = 0;        // matrices on the stack before the first push
    int pushed = 0;      // pushes in effect
    int mostPushed = 0;  // the most in effect at any time, called lists included
    int calls = 0;       // list calls in effect (the frame's own list counts)
    int mostCalls = 0;
    std::vector<Placement> placed;  // products of the Transforms kept on the CPU
  };
  // A live node is drawn again on every replay at the nesting where the
  // frame met it: its step keeps that state and puts it back meanwhile.
  static State Current();
  static void Restore(State state);
};

}  // namespace zov
