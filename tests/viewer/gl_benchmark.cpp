// The benchmark's frame counts, phases and report, driven by a scripted
// clock so that no test waits for the real 30 seconds.
#include <GL/gl.h>

#include <vector>

#include "common/TestSupport.h"
#include "viewer/Benchmark.h"
#include "viewer/RenderOptions.h"
#include "viewer/ViewState.h"

namespace zov {
namespace {

struct BenchmarkCase {
  double warmUpSeconds;
  double runSeconds;  // the measured run lasts this long if it has expectedFrames frames
  int expectedFrames;
  int still;
  int turning;
  int stillAfter;
  const char* reportLine;
};

// The Y angle at every frame of the measured run shows the three phases:
// unchanged, growing by 0.4 degrees a frame, unchanged.
struct Phases {
  int still = 0;
  int turning = 0;
  int stillAfter = 0;
};

Phases SplitPhases(const std::vector<float>& angles) {
  Phases phases;
  std::size_t i = 0;
  while (i < angles.size() && angles[i] == 0.0f) ++phases.still, ++i;
  while (i < angles.size() && angles[i] != angles[i - 1]) ++phases.turning, ++i;
  phases.stillAfter = static_cast<int>(angles.size() - i);
  return phases;
}

class BenchmarkTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    InitView(400, 400);
    renderOptions = RenderOptions();
  }
};

TEST_F(BenchmarkTest, FrameCountsPhasesAndReportFollowTheWarmUp) {
  const BenchmarkCase cases[] = {
      {1, 30, 4500, 1350, 1800, 1350, "For 4500 frames were needed 30 seconds (150 fps)."},
      {5, 30, 900, 270, 360, 270, "For 900 frames were needed 30 seconds (30 fps)."},
      {10, 31, 450, 135, 180, 135, "For 450 frames were needed 31 seconds (14 fps)."},
      {19, 30, 236, 71, 95, 70, "For 236 frames were needed 30 seconds (7 fps)."},
      // A warm-up within one second takes its precise time: the run still
      // lasts about 30 seconds.
      {0.25, 30, 18000, 5400, 7200, 5400, "For 18000 frames were needed 30 seconds (600 fps)."},
      // A run under a second reports whole seconds but a rate from the
      // precise time.
      {0.5, 0.4, 9000, 2700, 3600, 2700, "For 9000 frames were needed 0 seconds (22500 fps)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reportLine);
    int drawn = 0;
    std::vector<float> runAngles;
    const auto clock = [&] {
      const int warm = drawn < kWarmUpFrames ? drawn : kWarmUpFrames;
      const int run = drawn - warm;
      return 1000.0 + c.warmUpSeconds * warm / kWarmUpFrames + c.runSeconds * run / c.expectedFrames;
    };
    const auto draw = [&] {
      if (++drawn > kWarmUpFrames) runAngles.push_back(viewState.angles[1]);
    };
    SetViewRotation(10.0f, 20.0f, 30.0f);  // the benchmark starts from the reset camera
    StdoutCapture capture;
    const BenchmarkReport report = RunBenchmarkFrames(clock, draw);
    EXPECT_EQ(capture.Text(),
              std::string("Starte Benchmark-Test.\nStoppe Benchmark-Test.\n") + c.reportLine + "\n");
    EXPECT_EQ(report.frames, c.expectedFrames);
    const Phases phases = SplitPhases(runAngles);
    EXPECT_EQ(phases.still, c.still);
    EXPECT_EQ(phases.turning, c.turning);
    EXPECT_EQ(phases.stillAfter, c.stillAfter);
    EXPECT_EQ(viewState.angles[0], 0.0f);
  }
}

TEST_F(BenchmarkTest, TenSecondWarmUpTurnsSeventyTwoDegreesInAll) {
  int drawn = 0;
  const auto clock = [&] { return drawn <= kWarmUpFrames ? drawn / 15.0 : 10.0 + (drawn - 150) / 15.0; };
  StdoutCapture capture;
  RunBenchmarkFrames(clock, [&] { ++drawn; });
  EXPECT_EQ(drawn, 600);
  EXPECT_NEAR(viewState.angles[1], 72.0f, 1e-3);
}

TEST_F(BenchmarkTest, SlowWarmUpSkipsTheRunAndLeavesTheCameraReset) {
  int drawn = 0;
  const auto clock = [&] { return drawn * 25.0 / kWarmUpFrames; };
  SetViewRotation(0.0f, 45.0f, 0.0f);
  StdoutCapture capture;
  const BenchmarkReport report = RunBenchmarkFrames(clock, [&] { ++drawn; });
  EXPECT_EQ(drawn, 150);
  EXPECT_EQ(report.seconds, 25);
  EXPECT_EQ(report.fps, 6);
  EXPECT_NE(capture.Text().find("For 150 frames were needed 25 seconds (6 fps).\n"), std::string::npos);
  EXPECT_EQ(viewState.angles[1], 0.0f);
  EXPECT_EQ(viewState.eyeTranslation[2], -80.0f);
}

// A clock that never moves: the warm-up counts as one millisecond, and the
// rate that cannot be held in an int is capped instead of overflowing.
TEST_F(BenchmarkTest, ClockThatNeverMovesDividesByNothingAndOverflowsNothing) {
  int drawn = 0;
  StdoutCapture capture;
  const BenchmarkReport report = RunBenchmarkFrames([] { return 5.0; }, [&] { ++drawn; });
  EXPECT_EQ(report.frames, 4500000);
  EXPECT_EQ(drawn, 150 + 4500000);
  EXPECT_EQ(report.seconds, 0);
  EXPECT_EQ(report.fps, 2147483647);
}

TEST_F(BenchmarkTest, RenderSwitchesAreReappliedAndKeptAsTheyWere) {
  renderOptions.filled = false;
  renderOptions.fog = false;
  glEnable(GL_FOG);
  int drawn = 0;
  StdoutCapture capture;
  RunBenchmarkFrames([&] { return drawn * 25.0 / kWarmUpFrames; }, [&] { ++drawn; });
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  GLint mode[2];
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_LINE);
  EXPECT_FALSE(renderOptions.filled);
}

}  // namespace
}  // namespace zov
