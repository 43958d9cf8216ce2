// Turns the inputs of the command line into one job per model: the model
// file and the image to write, or the reason it cannot be rendered.
#pragma once

#include <string>
#include <vector>

#include "zov-render/CommandLine.h"

namespace zov {

struct RenderJob {
  std::string model;
  std::string image;
  std::string problem;  // empty when the model can be rendered
  bool imageNamed = false;  // the image file was named by --output (its directory must exist)
};

// A directory stands for its *.wrl files, sorted by name. Images are named
// after their models, in the output directory, unless the output names one
// file: a ".png" name, a thumbnail's output, or for a single model any name
// but an existing directory or one ending in "/". False on a usage error
// (a ".png" file for several models, a name of another image format).
bool PlanJobs(const RenderSettings& settings, std::vector<RenderJob>& jobs, std::string& error);

// Empty when the file exists and starts with the VRML 2.0 header line;
// otherwise why it cannot be rendered.
std::string CheckModelFile(const std::string& path);

}  // namespace zov
