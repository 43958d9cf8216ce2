// A frame of a moving world beside the same world standing still: 2,000
// static shapes (spheres and boxes in a grid) and one Transform a
// TimeSensor and a PositionInterpolator move. The moving frame advances
// the world one time stamp and replays the frame, whose moving Transform
// is a step of its own; it should cost about what the still frame costs.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "offscreen/OffscreenContext.h"
#include "reader/Model.h"

namespace {

constexpr int kStaticShapes = 2000;

std::string WorkDirectory() {
  static std::string directory = [] {
    char pattern[] = "/tmp/zovbench.XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string path = made != nullptr ? made : "/tmp";
    if (chdir(path.c_str()) != 0) path = ".";
    return path;
  }();
  return directory;
}

std::string WriteWorld(const std::string& name, bool moving) {
  std::string text = "#VRML V2.0 utf8\nGroup { children [\n";
  char line[200];
  for (int i = 0; i < kStaticShapes; ++i) {
    std::snprintf(line, sizeof line,
                  "Transform { translation %d %d -20 children Shape { appearance Appearance { material "
                  "Material { diffuseColor %.2f 0.5 0.5 } } geometry %s } }\n",
                  i % 50 - 25, i / 50 - 20, (i % 7) / 7.0, i % 2 == 0 ? "Sphere { radius 0.4 }" : "Box { size 0.7 0.7 0.7 }");
    text += line;
  }
  text += "] }\nDEF Mover Transform { children Shape { geometry Box { size 2 2 2 } } }\n";
  if (moving) {
    text += "DEF Clock TimeSensor { cycleInterval 4 loop TRUE }\n"
            "DEF Path PositionInterpolator { key [ 0 1 ] keyValue [ -6 0 0, 6 0 0 ] }\n"
            "ROUTE Clock.fraction_changed TO Path.set_fraction\n"
            "ROUTE Path.value_changed TO Mover.set_translation\n";
  }
  const std::string path = WorkDirectory() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

void RunFrames(benchmark::State& state, bool moving) {
  if (!zov::EnsureOffscreenContext()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  zov::Model model(WriteWorld(moving ? "moving.wrl" : "still.wrl", moving));
  model.AdvanceTo(0.0);
  model.Draw();
  glFinish();
  double time = 0.0;
  for (auto _ : state) {
    time += 1.0 / 60.0;
    model.AdvanceTo(time);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    model.Draw();
    glFinish();
  }
  state.counters["live_steps"] = model.Frame().LiveStepCount();
}

void BM_StillWorldFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_StillWorldFrame)->Unit(benchmark::kMillisecond);

void BM_OneTransformMovingFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_OneTransformMovingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
