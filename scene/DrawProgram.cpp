#include "scene/DrawProgram.h"

#include <GL/gl.h>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

namespace {

DrawProgram* recording = nullptr;
std::size_t trianglesSinceFlush = 0;

}  // namespace

DrawProgram::~DrawProgram() {
  if (recording == this) recording = nullptr;
  for (const Step& step : steps) {
    if (step.list != 0) glDeleteLists(step.list, 1);
  }
}

DrawProgram* DrawProgram::Recording() { return recording; }

void DrawProgram::OpenList() {
  Step step;
  step.list = glGenLists(1);
  steps.push_back(step);
  glNewList(step.list, GL_COMPILE_AND_EXECUTE);
}

void DrawProgram::Begin() {
  recording = this;
  OpenList();
}

void DrawProgram::End() {
  glEndList();
  recording = nullptr;
}

void DrawProgram::AddBufferedDraw(IndexedFaceSetNode& set) {
  glEndList();
  set.DrawBuffers();
  Step step;
  step.set = &set;
  steps.push_back(step);
  OpenList();
}

void DrawProgram::Replay() const {
  for (const Step& step : steps) {
    if (step.list != 0) {
      glCallList(step.list);
    } else {
      step.set->DrawBuffers();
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
