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
};

// A directory stands for its *.wrl files, sorted by name. Images are named
// after their models, in the output directory, unless the output is one
// ".png" file for a single model (or a thumbnail's output, whatever its
// name). False on a usage error.
bool PlanJobs(const RenderSettings& settings, std::vector<RenderJob>& jobs, std::string& error);

// Empty when the file exists and starts with the VRML 2.0 header line;
// otherwise why it cannot be rendered.
std::string CheckModelFile(const std::string& path);

}  // namespace zov
