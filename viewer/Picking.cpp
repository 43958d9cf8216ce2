/*
 * Finds what lies under a pixel by redrawing the model in OpenGL selection mode through a 3 by 3
 * pixel pick matrix and reading the hit records. The projection and view matrices come from the
 * copies in viewState, so PickAt and RayThroughPixel use the last frame's transforms. The nearest
 * record's depth is unprojected into model coordinates, and its name stack is searched for a group
 * that the World reports as a pick group.
 */
#include "viewer/Picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <limits>

#include "reader/Model.h"
#include "scene/DrawnChildren.h"
#include "scene/runtime/World.h"
#include "viewer/ViewState.h"

namespace zov {

namespace {

// Hit records of one pick: the frame's names rarely nest deeply.
constexpr GLsizei kSelectBufferSize = 1 << 16;

void ModelMatrices(GLdouble (&modelview)[16], GLdouble (&projection)[16], GLint (&viewport)[4]) {
  for (int i = 0; i < 16; ++i) {
    modelview[i] = viewState.viewMatrix[static_cast<std::size_t>(i)];
    projection[i] = viewState.projectionCopy[static_cast<std::size_t>(i)];
  }
  glGetIntegerv(GL_VIEWPORT, viewport);
}

}  // namespace

PickHit PickAt(Model& model, int x, int y) {
  std::vector<GLuint> buffer(kSelectBufferSize);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The select buffer has to be set before the switch to GL_SELECT.
  glSelectBuffer(kSelectBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // OpenGL counts y from the bottom: with a viewport 600 high, y = 10 becomes 590.
  gluPickMatrix(x, viewport[3] - y, 3, 3, viewport);
  glMultMatrixf(viewState.projectionCopy.data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glMultMatrixf(viewState.viewMatrix.data());
  model.Draw();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  // On buffer overflow the count is negative, and the loop below then reads no records.
  const GLint records = glRenderMode(GL_RENDER);
  PickHit result;
  GLuint nearest = std::numeric_limits<GLuint>::max();
  std::size_t at = 0;
  // Each record holds the name count, the minimum and maximum depth, and then the names.
  for (GLint r = 0; r < records && at + 3 <= buffer.size(); ++r) {
    const GLuint names = buffer[at];
    const GLuint zmin = buffer[at + 1];
    if (at + 3 + names > buffer.size()) break;
    // With "<=", the later of two records at equal depth wins.
    if (zmin <= nearest) {
      nearest = zmin;
      result.hit = true;
      // A nearer hit without a sensing group clears a farther one's group, so geometry in front
      // blocks sensors behind it.
      result.group = nullptr;
      // The search runs from the last name, the innermost, outwards to the first.
      for (GLuint n = names; n > 0 && result.group == nullptr; --n)
        result.group = model.Runtime().PickGroup(buffer[at + 2 + n]);
    }
    at += 3 + names;
  }
  if (!result.hit) return result;
  GLdouble modelview[16], projection[16];
  ModelMatrices(modelview, projection, viewport);
  // The unsigned depth is scaled to the 0 to 1 window depth that gluUnProject expects.
  const double depth = static_cast<double>(nearest) / static_cast<double>(std::numeric_limits<GLuint>::max());
  gluUnProject(x, viewport[3] - y, depth, modelview, projection, viewport, &result.point[0], &result.point[1],
               &result.point[2]);
  return result;
}

void RayThroughPixel(int x, int y, Point3& nearPoint, Point3& farPoint) {
  GLdouble modelview[16], projection[16];
  GLint viewport[4];
  ModelMatrices(modelview, projection, viewport);
  // Window depths 0 and 1 are the near and the far plane.
  gluUnProject(x, viewport[3] - y, 0.0, modelview, projection, viewport, &nearPoint[0], &nearPoint[1], &nearPoint[2]);
  gluUnProject(x, viewport[3] - y, 1.0, modelview, projection, viewport, &farPoint[0], &farPoint[1], &farPoint[2]);
}

}  // namespace zov
