#include "viewer/Window.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>

#include "viewer/Input.h"
#include "viewer/ModelList.h"
#include "viewer/ModelMenu.h"
#include "viewer/ViewState.h"
#include "viewer/Viewer.h"
#include "viewer/ViewerArguments.h"

namespace zov {

namespace {

constexpr int kExitUsage = 2;
// How often the model directory is looked at for new or removed files.
constexpr unsigned kWatchMilliseconds = 500;
constexpr int kModelMenuEntry = 1;  // "Modell laden" in the main menu

int mainMenu = 0;
bool menuInUse = false;
std::string shownTitle = kWindowTitle;

void ShowTitle(const std::string& title) {
  if (title == shownTitle) return;
  glutSetWindowTitle(title.c_str());
  shownTitle = title;
}

void MenuStatusCallback(int status, int /*x*/, int /*y*/) { menuInUse = status == GLUT_MENU_IN_USE; }

// Menus cannot change while one is open; the next look comes soon enough
// for the next time the menu is opened.
void WatchModelDirectory(int /*value*/) {
  if (!menuInUse && viewerReady && RefreshModelList()) {
    const int modelMenu = BuildModelMenu(ModelMenuCallback);
    glutSetMenu(mainMenu);
    glutChangeToSubMenu(kModelMenuEntry, "Modell laden", modelMenu);
    ReleaseEarlierModelMenus();
  }
  glutTimerFunc(kWatchMilliseconds, WatchModelDirectory, 0);
}

void LoadModel(int index) {
  LoadModelFromList(index);
  ShowTitle(WindowTitle(ShownModelPath(), -1));
}

bool wakePending = false;

void WakeForWorld(int) {
  wakePending = false;
  glutPostRedisplay();
}

// While the world moves the next frame follows at the display's pace; a
// world that will start by itself later wakes the window then; otherwise
// the window waits for input.
void ScheduleWorldFrame() {
  const long delay = WorldRedrawDelay();
  if (delay == 0) {
    glutPostRedisplay();
  } else if (delay > 0 && !wakePending) {
    wakePending = true;
    glutTimerFunc(static_cast<unsigned>(delay), WakeForWorld, 0);
  }
}

}  // namespace

void DisplayFrame() {
  if (!viewerReady) return;
  // Cleared for the time of one frame so that no frame starts inside another.
  viewerReady = false;
  AdvanceWorld();
  DrawScene();
  glutSwapBuffers();
  viewerReady = true;
  // A world may have loaded another model in its place.
  ShowTitle(WindowTitle(ShownModelPath(), -1));
  ScheduleWorldFrame();
}

void ModelMenuCallback(int value) {
  if (value >= 0) LoadModel(value);
  glutPostRedisplay();
}

void BuildMenus() {
  const int modelMenu = BuildModelMenu(ModelMenuCallback);
  mainMenu = glutCreateMenu(MainMenuCallback);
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
  ViewerArguments arguments;
  std::string error;
  if (!ParseViewerArguments(argc, argv, arguments, error)) {
    std::fprintf(stderr, "zov: %s\nTry 'zov --help' for more information.\n", error.c_str());
    return kExitUsage;
  }
  if (arguments.help) {
    std::fputs(ViewerUsage().c_str(), stdout);
    return 0;
  }
  PrintBanner();
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight));
  glutCreateWindow(kWindowTitle);
  InitViewer(arguments);
  glutDisplayFunc(DisplayFrame);
  glutReshapeFunc(ReshapeView);
  glutKeyboardFunc(KeyboardCallback);
  glutSpecialFunc(SpecialKeyCallback);
  glutMotionFunc(MotionCallback);
  glutMouseFunc(MouseButtonCallback);
  glutPassiveMotionFunc(PassiveMotionCallback);
  glutMouseWheelFunc(MouseWheelCallback);
  glutMenuStatusFunc(MenuStatusCallback);
  BuildMenus();
  CreateAxes();
  glutTimerFunc(kWatchMilliseconds, WatchModelDirectory, 0);
  if (!arguments.models.files.empty()) LoadModel(0);
  glutMainLoop();
  return 0;
}

}  // namespace zov
