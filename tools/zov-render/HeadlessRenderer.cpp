#include "zov-render/HeadlessRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "textures/TextureNode.h"
#include "viewer/Framing.h"
#include "viewer/ModelList.h"
#include "viewer/Screenshot.h"
#include "viewer/ViewState.h"
#include "viewer/Viewer.h"
#include "viewer/ViewpointCycle.h"

namespace zov {

namespace {

constexpr const char* kLogFile = "log.zov";

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long LogSize() {
  std::error_code code;
  const auto size = std::filesystem::file_size(kLogFile, code);
  return code ? 0 : static_cast<long>(size);
}

// Lines of the log text written since `offset`: each message starts a line
// or is a line of its own.
int LinesSince(long offset) {
  std::ifstream log(kLogFile, std::ios::binary);
  log.seekg(offset);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  int lines = 0;
  bool inLine = false;
  for (char c : text) {
    if (c == '\n') {
      inLine = false;
    } else if (!inLine) {
      inLine = true;
      ++lines;
    }
  }
  return lines;
}

int CountReadyTextures(const Model& model) {
  int count = 0;
  for (const Node* node : model.Registry()) {
    const bool texture = node->type == kImageTextureType || node->type == kPixelTextureType;
    if (texture && static_cast<const TextureNode*>(node)->textureReady) ++count;
  }
  return count;
}

}  // namespace

bool HeadlessRenderer::Start(int imageWidth, int imageHeight, const RenderOptions& switches,
                             std::string& error) {
  width = imageWidth;
  height = imageHeight;
  // Never deleted: tearing a Mesa context down while the process exits can
  // hang; the exit releases it.
  static OffscreenContext* shared = new OffscreenContext;
  context = shared;
  if (!context->Create(width, height)) {
    error = "no off-screen OpenGL context (EGL surfaceless) available";
    return false;
  }
  renderOptions = switches;
  // The window's start-up: view defaults and projection for the window size,
  // then the switches and the camera reset, and the axes object.
  InitView(width, height);
  ApplyRenderOptions();
  CreateAxes();
  // The window's first frame, before any model: it compiles the axes, so
  // that every image replays them as the window's frames after a load do.
  DrawScene();
  return true;
}

LoadReport HeadlessRenderer::Load(const std::string& path) {
  // The window loads a model after frames of the unturned start view; the
  // light direction is taken in the frame current then.
  ApplyRenderOptions();
  BeginFrame();
  // The first message of a run empties an older log, so only later loads
  // find text of this run before them.
  const long logBefore = currentModel ? LogSize() : 0;
  modelList.entries = {path};
  const auto start = Clock::now();
  LoadModelFromList(0);
  LoadReport report;
  report.milliseconds = MillisecondsSince(start);
  report.status = currentModel->Status();
  report.nodesBuilt = currentModel->OwnedNodeCount();
  report.texturesLoaded = CountReadyTextures(*currentModel);
  report.drawn = CountScene(*currentModel);
  report.bounds = ComputeSceneBounds(currentModel->Roots());
  report.logBytes = LogSize() - logBefore;
  report.logLines = report.logBytes > 0 ? LinesSince(logBefore) : 0;
  return report;
}

bool HeadlessRenderer::SetView(const std::array<float, 3>& angles, int viewpoint, bool fit, float zoom) {
  if (viewpoint > 0) {
    const std::vector<PlacedViewpoint> viewpoints =
        currentModel ? FindViewpoints(currentModel->Roots()) : std::vector<PlacedViewpoint>();
    if (viewpoint > static_cast<int>(viewpoints.size())) return false;
    ApplyViewpoint(viewpoints[static_cast<std::size_t>(viewpoint - 1)]);
  } else {
    SetViewRotation(angles[0], angles[1], angles[2]);
  }
  if (fit && currentModel) FrameModel(*currentModel);
  if (zoom != 0.0f) ZoomBy(-zoom);
  return true;
}

void HeadlessRenderer::AdvanceWorld(double seconds) {
  if (!currentModel) return;
  TellWorldTheViewer();
  constexpr double kStep = 1.0 / 60.0;
  for (long k = 0; k * kStep < seconds; ++k) currentModel->AdvanceTo(k * kStep);
  currentModel->AdvanceTo(seconds);
  FollowBoundViewpoint();
}

RgbImage HeadlessRenderer::DrawImage() {
  // Drawing leaves state behind for the next frame (the current normal and
  // texturing the axes are drawn with), so the first frame after a load can
  // differ from every later one. The window shows the later ones as soon as
  // anything redraws it; that steady frame is the image.
  const auto start = Clock::now();
  DrawScene();
  glFinish();
  firstFrameMilliseconds = MillisecondsSince(start);
  DrawScene();
  glFinish();
  return ReadFramePixels(width, height);
}

double HeadlessRenderer::TimeFrames(int frames) {
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) DrawScene();
  glFinish();
  return MillisecondsSince(start) / frames;
}

void HeadlessRenderer::Finish() { ReleaseViewerObjects(); }

}  // namespace zov
