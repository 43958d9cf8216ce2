#include "viewer/CoordinateAxes.h"

#include <GL/gl.h>

namespace zov {

namespace {

// The x values of the three corners of each tick triangle.
constexpr float kTicks[4][3] = {
    {0.9f, 1.1f, 1.0f}, {1.9f, 2.1f, 2.0f}, {2.9f, 3.1f, 3.0f}, {3.9f, 4.1f, 4.0f}};

}  // namespace

CoordinateAxes::~CoordinateAxes() {
  if (compiled) glDeleteLists(displayList, 1);
}

// No normal is given: the axes take whatever normal is current, and with
// colour material on their colours act as material colours.
void CoordinateAxes::DrawAxis() const {
  glBegin(GL_LINES);
  glVertex3f(startPoint.x, startPoint.y, startPoint.z);
  glVertex3f(endPoint.x, endPoint.y, endPoint.z);
  glEnd();
  glBegin(GL_TRIANGLES);
  for (const auto& tick : kTicks) {
    glVertex3f(tick[0], -0.1f, -0.1f);
    glVertex3f(tick[1], -0.1f, 0.1f);
    glVertex3f(tick[2], 0.1f, 0.0f);
  }
  glEnd();
}

// One geometry along X serves all three axes; Y and Z are the same geometry
// turned onto +Y and +Z, so the three form a right-handed frame.
void CoordinateAxes::Draw() {
  if (compiled) {
    glCallList(displayList);
    return;
  }
  displayList = glGenLists(1);
  glNewList(displayList, GL_COMPILE_AND_EXECUTE);
  glPushMatrix();
  glColor3f(1.0f, 0.0f, 0.0f);
  DrawAxis();
  glPopMatrix();
  glPushMatrix();
  glColor3f(0.0f, 1.0f, 0.0f);
  glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
  DrawAxis();
  glPopMatrix();
  glPushMatrix();
  glColor3f(0.0f, 0.0f, 1.0f);
  glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
  DrawAxis();
  glPopMatrix();
  glEndList();
  compiled = true;
}

}  // namespace zov
