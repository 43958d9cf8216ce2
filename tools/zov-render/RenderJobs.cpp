/*
 * Turns the command line's inputs into render jobs. PlanJobs expands each directory into its model
 * files (sorted), and turns every other input into one job checked by CheckModelFile. It then
 * rejects other image formats, decides whether --output names a single file or a directory, and
 * gives each job its image path. An input that cannot be rendered becomes a job with a problem,
 * not an error, so the other models still render; only usage errors make PlanJobs return false.
 */
#include "zov-render/RenderJobs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "reader/Model.h"
#include "support/SearchPath.h"
#include "viewer/ModelList.h"

namespace fs = std::filesystem;

namespace zov {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size check comes first, because text.size() - suffix.size() would wrap around for a
  // shorter text.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Lower(std::string text) {
  // Each char goes through unsigned char, because std::tolower with a negative char value is
  // undefined.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool NamesPngFile(const std::string& output) { return EndsWith(Lower(output), ".png"); }

// Names of image formats zov-render does not write.
bool NamesOtherImage(const std::string& output) {
  const std::string lower = Lower(output);
  // The name is compared lowercased, so "Shot.JPG" is refused just like "shot.jpg".
  for (const char* extension : {".jpg", ".jpeg", ".gif", ".bmp", ".tif", ".tiff", ".ppm", ".pgm", ".pnm",
                                ".webp", ".xpm", ".tga", ".ico"}) {
    if (EndsWith(lower, extension)) return true;
  }
  return false;
}

// For one model the output is the image file, unless it names a directory
// (an existing one, or a name ending in "/").
bool OutputIsFile(const RenderSettings& settings, std::size_t models) {
  // A thumbnail's output, and any ".png" name, is a file whatever the model count; PlanJobs then
  // refuses such a file when there are several models.
  if (settings.thumbnail || NamesPngFile(settings.output)) return true;
  // An empty output means the working directory. With zero or several models, any other name
  // counts as a directory.
  if (models != 1 || settings.output.empty() || settings.output.back() == '/') return false;
  std::error_code code;
  // With the error_code overload, a missing path yields false, so a new name such as "out" for one
  // model becomes the image file "out".
  return !fs::is_directory(settings.output, code);
}

// The model files (kModelPattern: *.wrl, *.x3d, ...) of a directory, sorted so that
// runs are repeatable.
std::vector<std::string> ModelsIn(const fs::path& directory) {
  std::vector<std::string> models;
  std::error_code code;
  // If the directory cannot be opened, the iterator is left at its end, the list stays empty and
  // AddInput reports the directory as holding no model.
  for (const auto& entry : fs::directory_iterator(directory, code)) {
    const std::string name = entry.path().filename().string();
    // Only entries that are regular files count, so a subdirectory whose name matches the pattern
    // is left out.
    if (MatchesModelPattern(name, kModelPattern) && entry.is_regular_file(code)) {
      models.push_back(entry.path().string());
    }
  }
  std::sort(models.begin(), models.end());
  return models;
}

void AddInput(const std::string& input, std::vector<RenderJob>& jobs) {
  std::error_code code;
  if (!fs::is_directory(input, code)) {
    // Every non-directory input, even a missing one, becomes a job; CheckModelFile's reason
    // travels with it.
    jobs.push_back({input, "", CheckModelFile(input)});
    return;
  }
  const std::vector<std::string> models = ModelsIn(input);
  // The directory itself becomes a failing job, so its emptiness is reported and affects the exit
  // status.
  if (models.empty()) jobs.push_back({input, "", "no model file in this directory"});
  for (const auto& model : models) jobs.push_back({model, "", CheckModelFile(model)});
}

// "haus.wrl", "haus.wrz", "haus.x3dz" and "haus.wrl.gz" give "haus.png".
fs::path ImageName(const std::string& model) {
  fs::path name = fs::path(model).filename();
  std::string extension = name.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  // Because ".gz" is removed first, "haus.WRL.GZ" becomes "haus.WRL", and the next line makes it
  // "haus.png".
  if (extension == ".gz") name.replace_extension();
  return name.replace_extension(".png");
}

}  // namespace

bool PlanJobs(const RenderSettings& settings, std::vector<RenderJob>& jobs, std::string& error) {
  jobs.clear();
  // Inputs are expanded before the output checks, so the count includes directory contents: one
  // directory holding three models with --output a.png fails.
  for (const auto& input : settings.inputs) AddInput(input, jobs);
  if (!settings.thumbnail && NamesOtherImage(settings.output)) {
    error = "--output '" + settings.output + "': zov-render writes PNG images only (a name ending in .png)";
    return false;
  }
  const bool singleFile = OutputIsFile(settings, jobs.size());
  if (singleFile && jobs.size() != 1) {
    error = "--output names one image file, but there are " + std::to_string(jobs.size()) + " models";
    return false;
  }
  // With no output given, images go to the working directory, named after their models.
  const fs::path directory = settings.output.empty() ? fs::path(".") : fs::path(settings.output);
  for (auto& job : jobs) {
    // Jobs with a problem get an image path too, though it is never written.
    job.image = singleFile ? settings.output : (directory / ImageName(job.model)).string();
    job.imageNamed = singleFile;
  }
  return true;
}

std::string CheckModelFile(const std::string& path) {
  std::error_code code;
  // The error_code overloads turn a failed status query into "no such file" instead of an
  // exception.
  if (!fs::exists(path, code)) return "no such file";
  if (!fs::is_regular_file(path, code)) return "not a regular file";
  // The model keeps at most 127 characters of its path.
  if (path.size() > kMaxPathLength)
    return "path longer than " + std::to_string(kMaxPathLength) + " characters";
  // An empty string means the model may be rendered.
  return "";
}

}  // namespace zov
