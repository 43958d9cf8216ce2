// Loading face-set models: the heap a model of 500 small face sets keeps and
// the peak resident size; for a generated 20 MB model the load throughput
// and the peak resident size after it, the first frame (display-list
// compile), the steady frame and the heap per triangle.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "offscreen/OffscreenContext.h"
#include "reader/Model.h"

namespace {

std::string WorkDirectory() {
  static std::string directory = [] {
    char pattern[] = "/tmp/zovbench.XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string path = made != nullptr ? made : "/tmp";
    if (chdir(path.c_str()) != 0) path = ".";  // the loading messages go to log.zov here
    return path;
  }();
  return directory;
}

// One Shape with a face set of a (columns x rows) quad grid.
std::string GridShape(int columns, int rows, int seed) {
  std::string text = "Shape { geometry IndexedFaceSet {";
  text += seed % 2 == 0 ? " creaseAngle 0.5" : "";
  text += " coord Coordinate { point [\n";
  char number[96];
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      std::snprintf(number, sizeof number, "%.5f %.5f %.5f,\n", c * 0.1, r * 0.1,
                    std::sin(c * 0.3 + seed) * std::cos(r * 0.2) * 0.1);
      text += number;
    }
  }
  text += "] }\ncoordIndex [\n";
  const int stride = columns + 1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int a = r * stride + c;
      std::snprintf(number, sizeof number, "%d, %d, %d, %d, -1,\n", a, a + 1, a + 1 + stride, a + stride);
      text += number;
    }
  }
  return text + "] } }\n";
}

std::string WriteModel(const std::string& name, int shapes, int columns, int rows) {
  std::string text = "#VRML V2.0 utf8\nGroup { children [\n";
  for (int i = 0; i < shapes; ++i) text += GridShape(columns, rows, i);
  text += "] }\n";
  const std::string path = WorkDirectory() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Registered first, so the peak resident size is not raised by the large
// model of the next benchmark. The Group holds at most 500 children.
void BM_Load500SmallFaceSets(benchmark::State& state) {
  const std::string path = WriteModel("small.wrl", 500, 3, 3);
  std::size_t retained = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    {
      zov::Model model(path);
      retained = mallinfo2().uordblks - before;
      benchmark::DoNotOptimize(model.NodeCount());
    }
  }
  state.counters["model_heap_KB"] = static_cast<double>(retained) / 1024.0;
  state.counters["peak_RSS_KB"] = static_cast<double>(PeakResidentKb());
}
// Loading prepares large face sets on worker threads: wall time is what counts.
BENCHMARK(BM_Load500SmallFaceSets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 20 MB model: 105 face sets of a 60 x 60 grid (3721 points, 7200
// triangles each), every other one with a crease angle.
constexpr int kLargeSets = 105;
constexpr int kLargeSide = 60;
constexpr double kLargeTriangles = 2.0 * kLargeSets * kLargeSide * kLargeSide;

const std::string& LargeModel() {
  static const std::string path = WriteModel("large.wrl", kLargeSets, kLargeSide, kLargeSide);
  return path;
}

std::int64_t FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return static_cast<std::int64_t>(in.tellg());
}

// Reading and preparing (normals, smoothing, vertex arrays), no drawing.
void BM_Load20MB(benchmark::State& state) {
  const std::string& path = LargeModel();
  const std::int64_t bytes = FileBytes(path);
  for (auto _ : state) {
    zov::Model model(path);
    benchmark::DoNotOptimize(model.NodeCount());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  // The text read is given back while the model grows, so the two do not
  // add up at the end of the load.
  state.counters["peak_RSS_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_Load20MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The first frame after the load: the display list is compiled and executed.
// The model's heap and the list's share of it per triangle are counted.
void BM_FirstFrame20MB(benchmark::State& state) {
  if (!zov::EnsureOffscreenContext()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const std::string& path = LargeModel();
  std::size_t heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = mallinfo2().uordblks;
    auto model = std::make_unique<zov::Model>(path);
    state.ResumeTiming();
    model->Draw();
    glFinish();
    state.PauseTiming();
    heap = mallinfo2().uordblks - before;
    model.reset();
    state.ResumeTiming();
  }
  state.counters["heap_B_per_triangle"] = static_cast<double>(heap) / kLargeTriangles;
  state.counters["peak_RSS_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_FirstFrame20MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Replaying the compiled list, as every later frame does.
void BM_SteadyFrame20MB(benchmark::State& state) {
  if (!zov::EnsureOffscreenContext()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  zov::Model model(LargeModel());
  model.Draw();
  glFinish();
  for (auto _ : state) {
    model.Draw();
    glFinish();
  }
  state.counters["triangles"] = kLargeTriangles;
}
BENCHMARK(BM_SteadyFrame20MB)->Unit(benchmark::kMillisecond);

}  // namespace
