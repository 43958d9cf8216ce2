#include "scene/DrawProgram.h"

#include <GL/gl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

#include "scene/GroupingNode.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/SurfaceState.h"

namespace zov {

namespace {

DrawProgram* recording = nullptr;
std::size_t trianglesSinceFlush = 0;
bool listsFail = false;
std::atomic<bool> buffersAvailable{true};

bool DriverHasBuffers() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  int major = 0, minor = 0;
  if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
      (major > 1 || (major == 1 && minor >= 5))) {
    return true;
  }
  return extensions != nullptr && std::strstr(extensions, "GL_ARB_vertex_buffer_object") != nullptr;
}

}  // namespace

DrawProgram::~DrawProgram() {
  if (recording == this) recording = nullptr;
  Clear();
}

void DrawProgram::Clear() {
  for (const Step& step : steps) {
    if (step.list != 0) glDeleteLists(step.list, 1);
  }
  steps.clear();
  complete = true;
}

DrawProgram* DrawProgram::Recording() { return recording; }

unsigned DrawProgram::NewList() { return listsFail ? 0 : glGenLists(1); }

void DrawProgram::FailListsForTesting(bool fail) { listsFail = fail; }

void DrawProgram::NoteDriver() { buffersAvailable = DriverHasBuffers(); }

// Read by the reader's worker threads too, which have no context to ask.
bool DrawProgram::BufferObjectsAvailable() { return buffersAvailable; }

// Without a list name the commands are executed directly (glNewList refuses
// the name 0): this frame is right, and the program is not replayed.
void DrawProgram::OpenList() {
  Step step;
  step.list = NewList();
  if (step.list == 0) {
    complete = false;
    return;
  }
  steps.push_back(std::move(step));
  glNewList(steps.back().list, GL_COMPILE_AND_EXECUTE);
}

void DrawProgram::EndList() {
  if (!steps.empty() && steps.back().list != 0) glEndList();
}

void DrawProgram::Begin() {
  Clear();
  outer = recording;
  recording = this;
  OpenList();
  // A program may be replayed after any material (a live node's children
  // compiled in a later frame): it sets its own first one.
  ForgetSurface();
}

void DrawProgram::End() {
  EndList();
  recording = outer;
  outer = nullptr;
}

void DrawProgram::AddLiveStep(Node& node) {
  EndList();
  Step step;
  step.live = &node;
  step.below = std::make_unique<LiveBelow>();
  step.nesting = MatrixNesting::Current();
  LiveBelow& below = *step.below;
  steps.push_back(std::move(step));
  // The node draws itself in place; programs of its children record on
  // their own.
  recording = nullptr;
  node.DrawLive(below);
  recording = this;
  OpenList();
  // What the live node leaves differs from frame to frame.
  ForgetSurface();
}

int DrawProgram::LiveStepCount() const {
  int count = 0;
  for (const Step& step : steps) count += step.live != nullptr ? 1 : 0;
  return count;
}

void LiveBelow::DrawChildren(GroupingNode& group, int first, int last) {
  if (version != group.childrenVersion) {
    runs.clear();
    version = group.childrenVersion;
  }
  first = first < 0 ? 0 : first;
  last = last > group.childCount ? group.childCount : last;
  if (first >= last) return;
  for (Run& run : runs) {
    if (run.first == first && run.last == last) {
      run.program.Replay();
      return;
    }
  }
  runs.push_back(Run{first, last, DrawProgram()});
  DrawProgram& program = runs.back().program;
  program.Begin();
  for (int i = first; i < last; ++i) DrawOrCall(*group.children[static_cast<std::size_t>(i)]);
  program.End();
}

void DrawProgram::AddBufferedDraw(IndexedFaceSetNode& set) {
  EndList();
  set.DrawBuffers();
  Step step;
  step.set = &set;
  steps.push_back(std::move(step));
  OpenList();
}

void DrawProgram::Replay() const {
  for (const Step& step : steps) {
    if (step.list != 0) {
      glCallList(step.list);
    } else if (step.set != nullptr) {
      step.set->DrawBuffers();
    } else {
      MatrixNesting::State outside = MatrixNesting::Current();
      MatrixNesting::Restore(step.nesting);
      step.live->DrawLive(*step.below);
      MatrixNesting::Restore(std::move(outside));
    }
  }
}

void DrawProgram::NoteTrianglesSent(std::size_t triangles) {
  trianglesSinceFlush += triangles;
  if (trianglesSinceFlush < (recording != nullptr ? kFirstFrameFlushTriangles : kReplayFlushTriangles))
    return;
  glFlush();
  trianglesSinceFlush = 0;
}

unsigned DrawProgram::FirstList() const { return steps.empty() ? 0 : steps.front().list; }

int DrawProgram::BufferedDrawCount() const {
  int count = 0;
  for (const Step& step : steps) count += step.set != nullptr ? 1 : 0;
  return count;
}

}  // namespace zov
