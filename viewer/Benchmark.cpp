#include "viewer/Benchmark.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>

#include "viewer/Input.h"
#include "viewer/RenderOptions.h"
#include "viewer/ViewState.h"
#include "viewer/Window.h"

namespace zov {

namespace {

// A duration that rounds down to 0 whole seconds is still counted as at
// least one millisecond, so nothing divides by zero on a fast machine.
constexpr double kShortestSeconds = 0.001;

int WholeSeconds(double elapsed) { return static_cast<int>(std::floor(std::max(elapsed, 0.0))); }

// Whole seconds where there is at least one, the precise time otherwise.
double RateBasis(int seconds, double elapsed) {
  return seconds > 0 ? seconds : std::max(elapsed, kShortestSeconds);
}

int FramesPerSecond(int frames, int seconds, double elapsed) {
  if (seconds > 0) return frames / seconds;
  const double fps = frames / RateBasis(seconds, elapsed);
  return fps < INT_MAX ? static_cast<int>(fps) : INT_MAX;
}

void PrintLine(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

}  // namespace

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

BenchmarkReport RunBenchmarkFrames(const std::function<double()>& clock,
                                   const std::function<void()>& drawFrame) {
  ApplyRenderOptions();
  PrintLine("Starte Benchmark-Test.");
  const double t0 = clock();
  for (int i = 0; i < kWarmUpFrames; ++i) drawFrame();
  BenchmarkReport report;
  report.frames = kWarmUpFrames;
  double elapsed = clock() - t0;
  report.seconds = WholeSeconds(elapsed);
  if (report.seconds < kSkipRunSeconds) {
    const float factor = static_cast<float>(kTargetSeconds / RateBasis(report.seconds, elapsed));
    const int target = static_cast<int>(kWarmUpFrames * factor);
    ApplyRenderOptions();
    const double t1 = clock();
    int frames = 0;
    for (; frames < target * 0.3; ++frames) drawFrame();
    for (; frames < target * 0.7; ++frames) {
      RotateBy(0.0f, 0.4f, 0.0f);
      drawFrame();
    }
    for (; frames < target; ++frames) drawFrame();
    report.frames = frames;
    elapsed = clock() - t1;
    report.seconds = WholeSeconds(elapsed);
  }
  report.fps = FramesPerSecond(report.frames, report.seconds, elapsed);
  PrintLine("Stoppe Benchmark-Test.");
  std::printf("For %d frames were needed %d seconds (%d fps).\n", report.frames, report.seconds, report.fps);
  std::fflush(stdout);
  return report;
}

// No reshape or key can interfere: the run draws through DisplayFrame inside
// the keyboard callback, and no other event is handled until it returns.
void RunBenchmark() {
  glutReshapeFunc(nullptr);
  glutKeyboardFunc(nullptr);
  RunBenchmarkFrames(MonotonicSeconds, DisplayFrame);
  glutReshapeFunc(ReshapeView);
  glutKeyboardFunc(KeyboardCallback);
}

}  // namespace zov
