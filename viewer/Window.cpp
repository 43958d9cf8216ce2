#include "viewer/Window.h"

#include <GL/freeglut.h>

#include "viewer/Input.h"
#include "viewer/ModelList.h"
#include "viewer/ViewState.h"
#include "viewer/Viewer.h"

namespace zov {

void DisplayFrame() {
  if (!viewerReady) return;
  // Cleared for the time of one frame so that no frame starts inside another.
  viewerReady = false;
  DrawScene();
  glutSwapBuffers();
  viewerReady = true;
}

void ModelMenuCallback(int value) {
  if (value >= 0 && value < kMaxModels) LoadModelFromList(value);
  glutPostRedisplay();
}

void BuildMenus() {
  const int modelMenu = glutCreateMenu(ModelMenuCallback);
  for (int i = 0; i < modelList.Count(); ++i) glutAddMenuEntry(modelList.entries[i].c_str(), i);
  glutCreateMenu(MainMenuCallback);
  glutAddSubMenu("Modell laden", modelMenu);
  glutAddMenuEntry("Licht", kMenuLighting);
  glutAddMenuEntry("Drahtgitter", kMenuWireframe);
  glutAddMenuEntry("Backface Culling", kMenuCulling);
  glutAddMenuEntry("Gouraud Shading", kMenuShading);
  glutAddMenuEntry("Nebel", kMenuFog);
  glutAddMenuEntry("Beenden", kMenuQuit);
  glutAttachMenu(GLUT_RIGHT_BUTTON);
}

int RunViewer(int argc, char** argv) {
  PrintBanner();
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight));
  glutCreateWindow(kWindowTitle);
  InitViewer(argc, argv);
  glutDisplayFunc(DisplayFrame);
  glutReshapeFunc(ReshapeView);
  glutKeyboardFunc(KeyboardCallback);
  glutMotionFunc(MotionCallback);
  BuildMenus();
  CreateAxes();
  glutMainLoop();
  return 0;
}

}  // namespace zov
