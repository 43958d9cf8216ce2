#include "viewer/Window.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>

#include "viewer/Input.h"
#include "viewer/ModelList.h"
#include "viewer/ModelLoading.h"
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

constexpr unsigned kLoadWatchMilliseconds = 100;
constexpr double kProgressLineSeconds = 1.0;  // between two progress lines on the console
bool loadWatched = false;
double progressPrinted = -1.0;  // seconds into the load of the last progress line; -1: none yet

// While a model is read: the share read in the title and, once a second, on
// the console, once the load has taken half a second; the model shown as
// soon as it is read.
void WatchLoad(int /*value*/) {
  if (FinishModelLoad()) {
    if (progressPrinted >= 0.0) {
      std::printf("'%s' geladen (%.1f s)\n", ShownModelPath().c_str(), LoadSeconds());
      std::fflush(stdout);
    }
    progressPrinted = -1.0;
    loadWatched = false;
    ShowTitle(WindowTitle(ShownModelPath(), -1));
    glutPostRedisplay();
    return;
  }
  const double seconds = LoadSeconds();
  if (ModelLoading() && seconds >= kShowProgressSeconds) {
    const int percent = static_cast<int>(LoadShare() * 100.0);
    ShowTitle(WindowTitle(LoadingPath(), percent));
    if (progressPrinted < 0.0 || seconds - progressPrinted >= kProgressLineSeconds) {
      std::printf("Lade '%s': %d %%\n", LoadingPath().c_str(), percent);
      std::fflush(stdout);
      progressPrinted = seconds;
    }
  } else {
    ShowTitle(WindowTitle(LoadingPath(), -1));
  }
  glutTimerFunc(kLoadWatchMilliseconds, WatchLoad, 0);
}

// The model is read on a thread of its own; the window goes on meanwhile.
void LoadModel(int index) {
  if (index < 0 || index >= modelList.Count()) return;
  StartModelLoad(modelList.entries[index]);
  if (!ModelLoading() || loadWatched) return;
  loadWatched = true;
  ShowTitle(WindowTitle(LoadingPath(), -1));
  glutTimerFunc(0, WatchLoad, 0);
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
  if (!ModelLoading()) ShowTitle(WindowTitle(ShownModelPath(), -1));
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
  // Closing the window ends zov as Escape does, also while a model is read.
  glutCloseFunc([] { QuitViewer(); });
  BuildMenus();
  CreateAxes();
  glutTimerFunc(kWatchMilliseconds, WatchModelDirectory, 0);
  if (!arguments.models.files.empty()) LoadModel(0);
  glutMainLoop();
  return 0;
}

}  // namespace zov
