#include "viewer/Viewer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "reader/LocalUrl.h"
#include "support/MessageLog.h"

#include "support/MessageLog.h"
#include "viewer/Framing.h"
#include "viewer/ModelList.h"
#include "viewer/ModelLoading.h"
#include "viewer/PointerInput.h"
#include "viewer/RenderOptions.h"
#include "viewer/ViewState.h"
#include "viewer/ViewpointCycle.h"
#include "viewer/WorldClock.h"
#include "scene/runtime/World.h"

namespace zov {

std::unique_ptr<Model> currentModel;
std::unique_ptr<CoordinateAxes> axesObject;
bool viewerReady = false;
bool frameEveryModel = false;

namespace {

ModelSource modelSource;
std::string listingStamp;
std::string shownModelPath;

// The axes grow and shrink with the view scale, so a framed model of any
// size is seen with axes of its own scale. They take the current normal,
// whose length the scale would change, so lighting sees it normalized.
void DrawAxes() {
  const float scale = viewState.viewScale;
  if (scale == 1.0f) {
    axesObject->Draw();
    return;
  }
  const bool normalizing = glIsEnabled(GL_NORMALIZE);
  glPushMatrix();
  glScalef(scale, scale, scale);
  glEnable(GL_NORMALIZE);
  axesObject->Draw();
  if (!normalizing) glDisable(GL_NORMALIZE);
  glPopMatrix();
}

}  // namespace

// The characters shown are the keys the keyboard callback handles.
void PrintBanner() {
  std::printf("\n======================================\n");
  std::printf("\t%s:\n", "Einstellungen");
  std::printf("Direction: %c, %c, %c, %c\n", '2', '4', '6', '8');
  std::printf("Zoom     : %c, %c, %c, %c\n", 'a', 'A', 'y', 'Y');
  std::printf("Benchmark: %c\n", 'B');
  std::printf("======================================\n");
  std::fflush(stdout);
}

void InitViewer(const ViewerArguments& arguments) {
  InitView(static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight));
  modelSource = arguments.models;
  frameEveryModel = arguments.fit;
  shownModelPath.clear();
  std::string problem;
  FillModelList(modelSource, modelList, problem);
  if (arguments.directoryGiven && !problem.empty()) {
    FormatMessage("Modellverzeichnis '%s' kann nicht gelesen werden: %s", modelSource.directory.c_str(),
                  problem.c_str());
    PrintMessage();
  }
  listingStamp = ListingStamp(modelSource);
  ApplyRenderOptions();
  viewerReady = true;
}

bool RefreshModelList() {
  const std::string stamp = ListingStamp(modelSource);
  if (stamp == listingStamp) return false;
  listingStamp = stamp;
  ModelList fresh;
  std::string problem;
  FillModelList(modelSource, fresh, problem);
  if (fresh.entries == modelList.entries) return false;
  modelList = std::move(fresh);
  return true;
}

// The old model goes first, so there is never more than one; a file that
// cannot be read still becomes the current (empty) model.
void LoadModelFromList(int index) {
  if (index < 0 || index >= modelList.Count()) return;
  LoadModelFile(modelList.entries[index]);
}

void LoadModelFile(const std::string& path) {
  DropCurrentModel(path);
  ShowModel(std::make_unique<Model>(path), path);
}

void DropCurrentModel(const std::string& comingPath) {
  shownModelPath = comingPath;
  currentModel.reset();
}

void ShowModel(std::unique_ptr<Model> model, const std::string& path) {
  shownModelPath = path;
  currentModel = std::move(model);
  ShowLoadedModel();
}

void ShowLoadedModel() {
  ResetViewpointCycle();
  ApplyRenderOptions();
  if (frameEveryModel && currentModel) FrameModel(*currentModel);
  RestartWorldClock();
  ResetPointer();
}

namespace {

// Looks from the Viewpoint of that DEF name, if the model has one.
void ShowViewpointNamed(const std::string& name) {
  for (const PlacedViewpoint& viewpoint : FindViewpoints(currentModel->Roots())) {
    if (viewpoint.node->name == name) {
      ApplyViewpoint(viewpoint);
      return;
    }
  }
  FormatMessage("Verweis: Ansicht '%s' nicht gefunden.", name.c_str());
  LogLine();
}

// A world the current one asked to be replaced by (a Script's loadURL, a
// click on an Anchor): a local file, relative to the model, loaded in its
// place, with "#Name" looking from that Viewpoint; other urls are reported.
void FollowWorldLink() {
  const std::string url = currentModel->Runtime().TakeLoadRequest();
  if (url.empty()) return;
  const std::string fragment = Fragment(url);
  if (url[0] == '#') {
    ShowViewpointNamed(fragment);
    return;
  }
  const std::string file = LocalPath(url, currentModel->Path());
  std::error_code code;
  if (file.empty() || !std::filesystem::is_regular_file(file, code)) {
    FormatMessage("Verweis '%s' wird nicht geladen (keine lokale Datei).", url.c_str());
    LogLine();
    return;
  }
  LoadModelFile(file);
  if (!fragment.empty()) ShowViewpointNamed(fragment);
}

}  // namespace

void TellWorldTheViewer() {
  if (!currentModel) return;
  // The camera is the inverse of the view: its turn is the transpose of the
  // view's rotation, its eye the view's translation turned back.
  const Matrix4f& v = viewState.viewMatrix;
  ViewerPose pose;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) pose.turn.m[r][c] = v[static_cast<std::size_t>(4 * r + c)];
  for (int r = 0; r < 3; ++r) {
    pose.turn.m[r][3] = 0.0;
    pose.position[static_cast<std::size_t>(r)] =
        -(v[static_cast<std::size_t>(4 * r)] * v[12] + v[static_cast<std::size_t>(4 * r + 1)] * v[13] +
          v[static_cast<std::size_t>(4 * r + 2)] * v[14]);
  }
  // What the view shows, for VisibilitySensors: the projection times the view.
  // (MultiplyMatrices reads its arrays row by row: for OpenGL's column
  // order the factors swap.)
  Matrix4f clip{};
  MultiplyMatrices(clip, v, viewState.projectionCopy);
  std::copy(clip.begin(), clip.end(), pose.clip.begin());
  pose.hasClip = true;
  currentModel->Runtime().SetViewer(pose);
}

// A Viewpoint the world bound (set_bind): the camera looks from it.
void FollowBoundViewpoint() {
  if (!currentModel) return;
  const Node* bound = currentModel->Runtime().TakeViewpointRequest();
  if (bound == nullptr) return;
  for (const PlacedViewpoint& viewpoint : FindViewpoints(currentModel->Roots())) {
    if (viewpoint.node == bound) {
      ApplyViewpoint(viewpoint);
      return;
    }
  }
}

void AdvanceWorld() {
  if (!currentModel || WorldPaused()) return;
  TellWorldTheViewer();
  currentModel->AdvanceTo(WorldSeconds());
  FollowBoundViewpoint();
  FollowWorldLink();
}

long WorldRedrawDelay() {
  if (!currentModel || WorldPaused()) return -1;
  const World& world = currentModel->Runtime();
  if (world.IsStill()) return -1;
  if (world.IsActive()) return 0;
  const double wake = world.NextWakeTime();
  if (!(wake < 1e12)) return -1;
  const double seconds = wake - WorldSeconds();
  return seconds <= 0.0 ? 0 : static_cast<long>(seconds * 1000.0) + 1;
}

std::string WindowTitle(const std::string& modelPath, int percent) {
  std::string title = kWindowTitle;
  if (modelPath.empty()) return title;
  title += " - " + modelPath.substr(modelPath.rfind('/') + 1);
  if (percent >= 0) title += " - " + std::to_string(percent) + " %";
  return title;
}

const std::string& ShownModelPath() { return shownModelPath; }

void DrawScene() {
  BeginFrame();
  // The file's Background lies behind everything, between the near and the
  // far plane whatever the framing made them.
  if (currentModel) {
    const auto radius = static_cast<float>(std::sqrt(viewState.nearPlane * viewState.farPlane));
    float view[16];
    std::copy(viewState.viewMatrix.begin(), viewState.viewMatrix.end(), view);
    currentModel->DrawBackground(view, radius);
  }
  if (renderOptions.showAxes && axesObject) {
    // The axes are seen from both sides whatever the culling switch says.
    glDisable(GL_CULL_FACE);
    DrawAxes();
    if (renderOptions.culling) glEnable(GL_CULL_FACE);
  }
  if (currentModel) {
    glPolygonMode(GL_FRONT_AND_BACK, renderOptions.filled ? GL_FILL : GL_LINE);
    currentModel->Draw();
  }
}

void CreateAxes() { axesObject = std::make_unique<CoordinateAxes>(); }

void ReleaseViewerObjects() {
  axesObject.reset();
  currentModel.reset();
}

// A model still being read cannot be stopped midway: the process ends
// under its reader, without the orderly exit that would wait for it.
void QuitViewer() {
  if (ModelLoading()) {
    axesObject.reset();
    std::fflush(stdout);
    std::_Exit(0);
  }
  ReleaseViewerObjects();
  std::exit(0);
}

}  // namespace zov
