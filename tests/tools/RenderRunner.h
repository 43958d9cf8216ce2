// Runs the zov-render program in the working directory and compares images,
// for the tests of tests/tools.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "support/PngImage.h"

namespace zov {

struct RenderRun {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

inline std::string QuoteWord(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The environment zov-render is started with by the tests.
inline std::string RenderEnvironment() {
#if defined(__SANITIZE_ADDRESS__)
  // LeakSanitizer's exit scan of zov-render crashes on its own: it cannot
  // stop llvmpipe's rasterizer threads, and it reads stale thread-local
  // blocks of the driver's libraries. Leaks are checked in the tests' own
  // processes, which run the same code; here AddressSanitizer alone watches.
  return "ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=0 ";
#else
  return "";
#endif
}

inline RenderRun RunZovRender(const std::vector<std::string>& arguments) {
  std::string command = RenderEnvironment() + QuoteWord(ZOV_RENDER_BINARY);
  for (const auto& argument : arguments) command += " " + QuoteWord(argument);
  command += " </dev/null >render.out 2>render.err";
  const int raw = std::system(command.c_str());
  RenderRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile("render.out");
  run.err = ReadFile("render.err");
  return run;
}

// The count of the line "<what> drawn: N" of zov-render --stats output, -1
// when the line is missing.
inline long DrawnCount(const std::string& statsOut, const std::string& what) {
  std::smatch match;
  if (!std::regex_search(statsOut, match, std::regex(what + " drawn: ([0-9]+)"))) return -1;
  return std::stol(match[1]);
}

// Runs zov-render --stats --no-axes, drawing into bild.png, on the file of
// the model corpus named by each entry of `models` and hands entry and run to
// `check`. Skips the test when a file is not there (no corpus folder), stops
// at the first fatal failure.
template <class Models, class Check>
void ForEachCorpusStats(const Models& models, Check check) {
  for (const auto& model : models) {
    SCOPED_TRACE(model.file);
    const std::string path = std::string(ZOV_CORPUS_DIR) + "/" + model.file;
    if (!FileExists(path)) GTEST_SKIP() << "the model corpus (" << ZOV_CORPUS_DIR << ") is not here; skipped";
    const RenderRun run = RunZovRender({"--stats", "--no-axes", "-o", "bild.png", path});
    ASSERT_EQ(run.status, 0) << run.err;
    check(model, run);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

inline std::string SourcePath(const std::string& relative) {
  return std::string(ZOV_SOURCE_DIR) + "/" + relative;
}

// A pixel differs when one of its channels differs by more than the
// tolerance; Mesa builds other than the one that made the references may
// round a few edges differently.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.0025;  // of all pixels

inline int CountDifferingPixels(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + b.width * b.height;
  int differing = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > kChannelTolerance) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}

inline int AllowedDifferingPixels(const RgbImage& image) {
  return static_cast<int>(image.width * image.height * kDifferingShare);
}

inline RgbImage LoadPng(const std::string& path) {
  RgbImage image;
  std::string error;
  EXPECT_TRUE(ReadPng(path, image, error)) << error;
  return image;
}

}  // namespace zov
