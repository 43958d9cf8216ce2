// The benchmark behind the key "B": 150 warm-up frames estimate the frame
// rate, then a run sized to last about 30 seconds draws its frames in three
// phases (still, turning by 0.4 degrees a frame about Y, still) and the
// frame rate is printed.
#pragma once

#include <functional>

namespace zov {

constexpr int kWarmUpFrames = 150;
constexpr int kSkipRunSeconds = 20;
constexpr double kTargetSeconds = 30.0;

struct BenchmarkReport {
  int frames = 0;
  int seconds = 0;  // whole seconds, as printed
  int fps = 0;
};

// Seconds from a monotonic clock.
double MonotonicSeconds();

// Everything of the benchmark but the window: re-applies the render options,
// draws the warm-up and the measured run with drawFrame, reads the time from
// clock, and prints the three lines.
BenchmarkReport RunBenchmarkFrames(const std::function<double()>& clock,
                                   const std::function<void()>& drawFrame);

// Runs the benchmark in the window: reshape and keyboard callbacks are off
// while it runs and registered again afterwards.
void RunBenchmark();

}  // namespace zov
