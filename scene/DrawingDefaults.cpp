#include "scene/DrawingDefaults.h"

#include <GL/gl.h>

namespace zov {

namespace {

// OpenGL's initial material; the viewer never sets one itself. With colour
// material on, ambient and diffuse of the front faces follow the current
// colour, which is white at the start.
constexpr GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr GLfloat kDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
constexpr GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void ResetDrawingState() {
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glMaterialfv(GL_BACK, GL_AMBIENT, kAmbient);
  glMaterialfv(GL_BACK, GL_DIFFUSE, kDiffuse);
  glMaterialfv(GL_FRONT, GL_AMBIENT, kWhite);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, kWhite);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kBlack);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kBlack);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
  glColor4fv(kWhite);
  glNormal3f(0.0f, 0.0f, 1.0f);
  glTexCoord4f(0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace zov
