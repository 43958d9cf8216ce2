#include "viewer/Viewer.h"

#include <GL/freeglut.h>

namespace zov {

int RunViewer(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(400, 400);
  glutCreateWindow("zov: VRML-Viewer");
  glutMainLoop();
  return 0;
}

}  // namespace zov
