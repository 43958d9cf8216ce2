/*
 * Runs the zov-render command. RunZovRender parses the command line, then prints the help or, for
 * a thumbnail, makes the paths absolute and moves into the cache directory. It plans the jobs,
 * makes sure the output directory exists, and starts one HeadlessRenderer that every job shares.
 * RenderOne then loads each model, sets the view, advances the world, draws, writes the PNG and
 * prints the optional statistics and timings. Finish runs once all jobs are done.
 */
#include "zov-render/ZovRender.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/runtime/World.h"
#include "support/MessageLog.h"
#include "viewer/Viewer.h"
#include "zov-render/CommandLine.h"
#include "zov-render/HeadlessRenderer.h"
#include "zov-render/RenderJobs.h"

namespace zov {

namespace {

// Exit statuses: 1 when some model was not rendered or written, or no context was available; 2 for
// a usage error.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void Complain(const std::string& text) {
  // Standard output is flushed first, so the complaint appears after the output already printed
  // when both streams share a terminal or file.
  std::fflush(stdout);
  std::fprintf(stderr, "zov-render: %s\n", text.c_str());
}

// The process's peak resident size so far, in MiB.
double PeakMemoryMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in kibibytes, so 2048 prints as 2.0 MiB.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PrintStats(const RenderJob& job, const LoadReport& load, double firstFrame, const World& world) {
  std::printf("%s -> %s\n", job.model.c_str(), job.image.c_str());
  std::printf("  load time: %.3f ms\n", load.milliseconds);
  std::printf("  first frame: %.3f ms\n", firstFrame);
  std::printf("  peak memory: %.1f MiB\n", PeakMemoryMib());
  std::printf("  nodes built: %d\n", load.nodesBuilt);
  std::printf("  faces drawn: %ld\n", load.drawn.faces);
  std::printf("  polylines drawn: %ld\n", load.drawn.polylines);
  std::printf("  points drawn: %ld\n", load.drawn.points);
  const Bounds& b = load.bounds;
  // A model that draws nothing has empty bounds and prints "none" instead of coordinates.
  if (b.empty) {
    std::printf("  bounding box: none\n");
  } else {
    std::printf("  bounding box: %g %g %g to %g %g %g\n", b.min.x, b.min.y, b.min.z, b.max.x, b.max.y,
                b.max.z);
  }
  std::printf("  textures loaded: %d\n", load.texturesLoaded);
  std::printf("  messages logged: %d lines, %ld bytes\n", load.logLines, load.logBytes);
  // The world's counts are read after AdvanceWorld, so they include the events of the simulated
  // time.
  std::printf("  routes: %zu\n", world.Routes().Count());
  std::printf("  events: %zu\n", world.EventsDelivered());
  std::printf("  scripts: %d\n", world.ScriptCount());
}

// What the reader found wrong with a model file (it reports the same in German
// on the console or in log.zov).
std::string LoadProblem(LoadStatus status) {
  switch (status) {
    case LoadStatus::kNotFound:
      return "cannot open the file";
    case LoadStatus::kCompressed:
      return "binary data or a damaged compressed file";
    case LoadStatus::kUnknownFormat:
      return "not a VRML or X3D file (no VRML 2.0, VRML 1.0 or X3D header)";
    case LoadStatus::kRead:
      break;
  }
  // kRead gives an empty text; RenderOne calls this only for other statuses.
  return "";
}

// An output directory is created; the directory of a named output file must
// be there already.
bool EnsureOutputDirectory(const std::vector<RenderJob>& jobs) {
  // Checking only the first job suffices: a named file means a single job, and otherwise every
  // image lies in the same output directory.
  const auto directory = std::filesystem::path(jobs.front().image).parent_path();
  // An image path with no directory part, such as "haus.png", is written in the working directory.
  if (directory.empty()) return true;
  std::error_code code;
  if (jobs.front().imageNamed) {
    if (std::filesystem::is_directory(directory, code)) return true;
    Complain("the directory '" + directory.string() + "' of the output file does not exist");
    return false;
  }
  // create_directories reports no error for a directory that already exists.
  std::filesystem::create_directories(directory, code);
  if (code) Complain("cannot create the directory '" + directory.string() + "': " + code.message());
  return !code;
}

// Renders one model; false when it could not be rendered or written.
bool RenderOne(HeadlessRenderer& renderer, const RenderSettings& settings, const RenderJob& job) {
  // Jobs that PlanJobs already marked fail here without touching the renderer.
  if (!job.problem.empty()) {
    Complain("'" + job.model + "': " + job.problem);
    return false;
  }
  const LoadReport load = renderer.Load(job.model);
  if (load.status != LoadStatus::kRead) {
    Complain("'" + job.model + "': " + LoadProblem(load.status));
    return false;
  }
  if (!renderer.SetView(settings.angles, settings.viewpoint, settings.fit, settings.zoom)) {
    Complain("'" + job.model + "': no Viewpoint number " + std::to_string(settings.viewpoint) +
             " in this model");
    return false;
  }
  renderer.AdvanceWorld(settings.time);
  const RgbImage image = renderer.DrawImage();
  std::string error;
  const bool written = WritePng(job.image, image, error);
  if (!written) Complain(error);
  // Statistics print even when writing failed; the runtime comes from currentModel, which Load has
  // just replaced.
  if (settings.stats) PrintStats(job, load, renderer.FirstFrameMilliseconds(), currentModel->Runtime());
  // Timing runs after the image is read back, so the extra frames cannot change the image.
  if (settings.frames > 0) {
    const double perFrame = renderer.TimeFrames(settings.frames);
    std::printf("%s: %d frames, %.3f ms per frame\n", job.model.c_str(), settings.frames, perFrame);
  }
  std::fflush(stdout);
  // Only the write decides success; statistics and timings do not.
  return written;
}

// A file manager runs thumbnailers from any working directory; the log goes
// to zov's cache directory instead (~/.cache/zov), the paths made absolute.
void MoveToCacheDirectory(RenderSettings& settings) {
  std::error_code code;
  // Paths are made absolute before the working directory changes; otherwise relative inputs would
  // resolve against the cache directory.
  for (auto& input : settings.inputs) input = std::filesystem::absolute(input, code).string();
  settings.output = std::filesystem::absolute(settings.output, code).string();
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // XDG_CACHE_HOME is used when set and non-empty, then HOME/.cache, and then the system temporary
  // directory.
  std::filesystem::path directory = cache != nullptr && *cache != '\0' ? std::filesystem::path(cache)
                                    : home != nullptr && *home != '\0'
                                        ? std::filesystem::path(home) / ".cache"
                                        : std::filesystem::temp_directory_path(code);
  directory /= "zov";
  std::filesystem::create_directories(directory, code);
  // Errors are ignored; if the change fails, the run stays in its original directory.
  std::filesystem::current_path(directory, code);
}

}  // namespace

int RunZovRender(int argc, char** argv) {
  RenderSettings settings;
  std::string error;
  if (!ParseCommandLine(argc, argv, settings, error)) {
    Complain(error + "\nTry 'zov-render --help' for more information.");
    return kExitUsage;
  }
  if (settings.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  // This comes before the log is set up and before PlanJobs, so log.zov lands in the cache
  // directory and jobs see the absolute paths.
  if (settings.thumbnail) MoveToCacheDirectory(settings);
  CopyLogToStandardError(settings.log);
  std::vector<RenderJob> jobs;
  if (!PlanJobs(settings, jobs, error)) {
    Complain(error);
    return kExitUsage;
  }
  // Output problems end the run before any OpenGL context is created.
  if (!EnsureOutputDirectory(jobs)) return kExitFailed;
  HeadlessRenderer renderer;
  if (!renderer.Start(settings.width, settings.height, settings.switches, error)) {
    Complain(error);
    return kExitFailed;
  }
  bool allWritten = true;
  // RenderOne is evaluated first, so every job still runs after an earlier failure.
  for (const auto& job : jobs) allWritten = RenderOne(renderer, settings, job) && allWritten;
  // Finish releases the model and the axes while the shared context is still current.
  renderer.Finish();
  return allWritten ? 0 : kExitFailed;
}

}  // namespace zov
