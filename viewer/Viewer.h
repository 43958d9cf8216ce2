// The viewer shell's own state and its steps that need no window: start-up
// after the window exists, loading a model from the list, drawing the scene
// of a frame, and the orderly end. The GLUT side (window, callbacks, menus,
// main loop) is in Window.h.
#pragma once

#include <memory>
#include <string>

#include "reader/Model.h"
#include "viewer/CoordinateAxes.h"
#include "viewer/ViewerArguments.h"

namespace zov {

// The start-up window size; never changed, also the basis of the mouse
// mapping, whatever size the window has later.
constexpr float kWindowWidth = 400.0f;
constexpr float kWindowHeight = 400.0f;
constexpr const char* kWindowTitle = "zov: VRML-Viewer";

extern std::unique_ptr<Model> currentModel;
extern std::unique_ptr<CoordinateAxes> axesObject;
// True once start-up has finished and while no frame is being drawn.
extern bool viewerReady;
// "-fit": every model is framed as it loads.
extern bool frameEveryModel;

// The key summary printed at start.
void PrintBanner();
// View defaults, the model list (a directory named with -dir that cannot be
// read is reported on the console), the render switches.
void InitViewer(const ViewerArguments& arguments);
// Lists the models again when a listed directory has changed since the last
// listing; true when the list changed.
bool RefreshModelList();
// Replaces the current model by one read from the list entry; an index
// outside the list changes nothing.
void LoadModelFromList(int index);
// Replaces the current model by the one read from a file.
void LoadModelFile(const std::string& path);
// The current model goes (so there is never more than one); the path names
// the one coming.
void DropCurrentModel(const std::string& comingPath);
// The model read from the path becomes the current one, seen as after every
// load.
void ShowModel(std::unique_ptr<Model> model, const std::string& path);
// What follows every load: the camera back at its start (and the model
// framed with -fit).
void ShowLoadedModel();
// The window title: "zov: VRML-Viewer", with " - NAME" for the model's file
// name, and its share read in per cent while it loads (percent < 0: none).
std::string WindowTitle(const std::string& modelPath, int percent);
// The path of the list entry shown or being loaded; empty before the first.
const std::string& ShownModelPath();
// Clears the frame, loads the view matrix and draws the axes and the model.
void DrawScene();
// Hands the current model's world the viewer's place (the camera of the
// view), for its ProximitySensors.
void TellWorldTheViewer();
// Looks from the Viewpoint the current model's world bound last (set_bind),
// if one was bound since the last call.
void FollowBoundViewpoint();
// Advances the current model's world to the world clock (one time stamp),
// unless the world is still or paused.
void AdvanceWorld();
// Milliseconds until the window must draw again for the world: 0 while
// something moves (the next frame at the display's pace), -1 when nothing
// will move without input.
long WorldRedrawDelay();
void CreateAxes();
// Deletes the axes and the current model (with their display lists).
void ReleaseViewerObjects();
// Releases the objects and ends the process with exit status 0.
[[noreturn]] void QuitViewer();

}  // namespace zov
