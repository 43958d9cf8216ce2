#include "zov-render/RenderJobs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "reader/Model.h"

namespace fs = std::filesystem;

namespace zov {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool NamesPngFile(const std::string& output) {
  std::string lower = output;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return EndsWith(lower, ".png");
}

// The *.wrl files of a directory, sorted so that runs are repeatable.
std::vector<std::string> ModelsIn(const fs::path& directory) {
  std::vector<std::string> models;
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(directory, code)) {
    const std::string name = entry.path().filename().string();
    if (EndsWith(name, ".wrl") && name[0] != '.' && entry.is_regular_file(code)) {
      models.push_back(entry.path().string());
    }
  }
  std::sort(models.begin(), models.end());
  return models;
}

void AddInput(const std::string& input, std::vector<RenderJob>& jobs) {
  std::error_code code;
  if (!fs::is_directory(input, code)) {
    jobs.push_back({input, "", CheckModelFile(input)});
    return;
  }
  const std::vector<std::string> models = ModelsIn(input);
  if (models.empty()) jobs.push_back({input, "", "no *.wrl file in this directory"});
  for (const auto& model : models) jobs.push_back({model, "", CheckModelFile(model)});
}

}  // namespace

bool PlanJobs(const RenderSettings& settings, std::vector<RenderJob>& jobs, std::string& error) {
  jobs.clear();
  for (const auto& input : settings.inputs) AddInput(input, jobs);
  const bool singleFile = NamesPngFile(settings.output);
  if (singleFile && jobs.size() != 1) {
    error = "--output names one image file, but there are " + std::to_string(jobs.size()) + " models";
    return false;
  }
  const fs::path directory = settings.output.empty() ? fs::path(".") : fs::path(settings.output);
  for (auto& job : jobs) {
    job.image = singleFile ? settings.output
                           : (directory / fs::path(job.model).filename().replace_extension(".png")).string();
  }
  return true;
}

std::string CheckModelFile(const std::string& path) {
  std::error_code code;
  if (!fs::exists(path, code)) return "no such file";
  if (!fs::is_regular_file(path, code)) return "not a regular file";
  // The model keeps at most 127 characters of its path.
  if (path.size() >= kModelPathSize) return "path longer than " + std::to_string(kModelPathSize - 1) + " characters";
  return "";
}

}  // namespace zov
