// The command line of zov-render: the model files or directories to render
// and how to render them. The defaults give the image the viewer's window
// shows right after loading a model.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "viewer/RenderOptions.h"

namespace zov {

constexpr int kMaxImageSide = 8192;
// The latest world time --time takes, in seconds (an hour).
constexpr float kMaxWorldTime = 3600.0f;

struct RenderSettings {
  std::vector<std::string> inputs;  // model files and directories of models
  std::string output;               // a .png file (one model) or a directory; empty: "."
  int width = 400;
  int height = 400;
  std::array<float, 3> angles{};  // view rotation about X, Y, Z in degrees
  float zoom = 0.0f;              // how much nearer the model comes, in units
  bool fit = false;               // frame the whole model first, as the key "f" does
  int viewpoint = 0;              // from the model's N-th Viewpoint (1 is the first); 0: none
  bool thumbnail = false;         // one framed, axis-less square image of one model to one file
  RenderOptions switches;         // the viewer's start values
  int frames = 0;                 // display-list replays to time
  float time = 0.0f;              // seconds of world time before the image (--time)
  bool stats = false;
  bool log = false;               // log.zov's messages also to the standard error stream
  bool help = false;
};

// False on a usage error, described in `error`.
bool ParseCommandLine(int argc, char** argv, RenderSettings& settings, std::string& error);
std::string UsageText();

}  // namespace zov
