// Draws models the way the viewer's window does, into an off-screen OpenGL
// context: the same view defaults and camera reset, the same render
// switches, the same model loading (through the model list, as the menu
// does) and the same frame, read back as an image.
#pragma once

#include <array>
#include <string>

#include "offscreen/OffscreenContext.h"
#include "reader/Model.h"
#include "scene/SceneBounds.h"
#include "viewer/RenderOptions.h"
#include "support/PngImage.h"
#include "zov-render/SceneCounts.h"

namespace zov {

struct LoadReport {
  LoadStatus status = LoadStatus::kNotFound;
  double milliseconds = 0.0;
  int nodesBuilt = 0;
  int texturesLoaded = 0;
  SceneCounts drawn;  // faces and polylines a frame of the model draws
  Bounds bounds;      // of everything the model draws, in model coordinates
  long logBytes = 0;  // written to log.zov while the model was read
  int logLines = 0;
};

class HeadlessRenderer {
 public:
  // Creates the context and starts the viewer state as the window's start-up
  // does. False, with the reason, when no context can be had.
  bool Start(int width, int height, const RenderOptions& switches, std::string& error);
  // Replaces the current model, as choosing it from the menu does.
  LoadReport Load(const std::string& path);
  // Turns the view, or looks from the model's viewpoint-th Viewpoint (from 1;
  // 0 for none), frames the model when asked (the key "f") and moves the view
  // nearer, as the keys and the mouse would. False, changing nothing, when
  // the model has fewer Viewpoints.
  bool SetView(const std::array<float, 3>& angles, int viewpoint, bool fit, float zoom);
  // Runs the model's world from 0 to `seconds` in time stamps 1/60 s apart
  // (the last one at `seconds`), so every run sees the same sequence.
  void AdvanceWorld(double seconds);
  // Draws the frame as the window shows it and reads it back.
  RgbImage DrawImage();
  // How long the first frame after the load took (it compiles the model's
  // display list), finished on the GPU side, in milliseconds.
  double FirstFrameMilliseconds() const { return firstFrameMilliseconds; }
  // Draws the frame n times; milliseconds per frame.
  double TimeFrames(int frames);
  // Deletes the model and the axes while the context is still current.
  void Finish();

 private:
  int width = 0;
  int height = 0;
  double firstFrameMilliseconds = 0.0;
  OffscreenContext* context = nullptr;
};

}  // namespace zov
