/*
 * Tracks matrix-stack and display-list nesting in one file-wide State, unit, which BeginFrame
 * resets at the current stack depth. A Transform either pushes with TryPush and Pop or, once the
 * stack would be too deep, falls back to EnterPlacement and LeavePlacement. Those keep a stack of
 * products on the CPU under a single pushed matrix. CompileList swaps in a fresh State while a
 * shared node is compiled, records the pushes and calls that node needed, and then puts the outer
 * State back. ListFits compares those records against the current depth.
 */
#include "scene/MatrixNesting.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "scene/DrawProgram.h"
#include "scene/SurfaceState.h"

namespace zov {

namespace {

// The most list calls OpenGL nests when its limit cannot be asked.
constexpr int kListNestingFallback = 64;

MatrixNesting::State unit;
int stackLimit = 32;
int callLimit = kListNestingFallback;

void AskLimits() {
  GLint depth = 0;
  glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &depth);
  if (depth > 0) stackLimit = depth;
  GLint nesting = 0;
  glGetIntegerv(GL_MAX_LIST_NESTING, &nesting);
  callLimit = nesting > 0 ? nesting : kListNestingFallback;
  glGetError();  // a context without the nesting query leaves an error
}

void LoadPlacement(const Placement& p) {
  const GLdouble m[16] = {p.m[0][0], p.m[1][0], p.m[2][0], 0.0, p.m[0][1], p.m[1][1], p.m[2][1], 0.0,
                          p.m[0][2], p.m[1][2], p.m[2][2], 0.0, p.m[0][3], p.m[1][3], p.m[2][3], 1.0};
  // Back to the saved matrix, saved again for the next placement.
  glPopMatrix();
  glPushMatrix();
  glMultMatrixd(m);
}

}  // namespace

void MatrixNesting::BeginFrame() {
  AskLimits();
  GLint depth = 1;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  unit = State{};
  unit.base = depth;
  unit.calls = 1;
}

bool MatrixNesting::TryPush() {
  // Once a placement is active, every deeper transform must stay on the CPU. The +2 counts this
  // push and the spare entry: with base 1 and a limit of 32, pushed 29 still fits (32), while
  // pushed 30 gives 33 and is refused.
  if (!unit.placed.empty() || unit.base + unit.pushed + 2 > stackLimit) return false;
  glPushMatrix();
  ++unit.pushed;
  unit.mostPushed = std::max(unit.mostPushed, unit.pushed);
  return true;
}

void MatrixNesting::Pop() {
  glPopMatrix();
  --unit.pushed;
}

void MatrixNesting::EnterPlacement(const Placement& p) {
  if (unit.placed.empty()) {
    glPushMatrix();
    ++unit.pushed;
    unit.mostPushed = std::max(unit.mostPushed, unit.pushed);
    unit.placed.push_back(p);
  } else {
    // Each entry is the whole product from the saved matrix down, so leaving one reloads its
    // parent directly.
    unit.placed.push_back(unit.placed.back().Then(p));
  }
  LoadPlacement(unit.placed.back());
}

void MatrixNesting::LeavePlacement() {
  unit.placed.pop_back();
  if (!unit.placed.empty()) {
    LoadPlacement(unit.placed.back());
    return;
  }
  glPopMatrix();
  --unit.pushed;
}

bool MatrixNesting::ListFits(const Node& node) {
  if (node.sharedList == 0) return false;
  if (unit.base + unit.pushed + node.sharedListPushes > stackLimit) return false;
  return unit.calls + node.sharedListCalls <= callLimit;
}

void MatrixNesting::CallList(const Node& node) {
  glCallList(node.sharedList);
  unit.mostPushed = std::max(unit.mostPushed, unit.pushed + node.sharedListPushes);
  unit.mostCalls = std::max(unit.mostCalls, unit.calls + node.sharedListCalls);
}

void MatrixNesting::CompileList(Node& node) {
  const unsigned list = DrawProgram::NewList();
  if (list == 0) return;  // drawn in place wherever it is used
  State outer = std::move(unit);
  unit = State{};
  glNewList(list, GL_COMPILE);
  // The list is called after any material: it sets its own first one.
  ForgetSurface();
  node.Draw();
  glEndList();
  node.sharedList = list;
  node.sharedListPushes = unit.mostPushed;
  // Counts the list itself plus the deepest nesting met inside it.
  node.sharedListCalls = 1 + std::max(unit.mostCalls, unit.calls);
  unit = std::move(outer);
}

MatrixNesting::State MatrixNesting::Current() { return unit; }

void MatrixNesting::Restore(State state) { unit = std::move(state); }

}  // namespace zov
