// Loading face-set models: the heap a model of 500 small face sets keeps and
// the peak resident size, and the throughput of a whole load of a model of
// more than 10 MB (reading, preparing, compiling the display list).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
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
  std::string text = "Shape { geometry IndexedFaceSet { creaseAngle 0.5 coord Coordinate { point [\n";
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
BENCHMARK(BM_Load500SmallFaceSets)->Unit(benchmark::kMillisecond);

// 60 face sets of a 60 x 60 grid (3721 points, 18000 indices each).
void BM_LoadLargeModel(benchmark::State& state) {
  if (!zov::EnsureOffscreenContext()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const std::string path = WriteModel("large.wrl", 60, 60, 60);
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const auto bytes = static_cast<std::int64_t>(in.tellg());
  for (auto _ : state) {
    zov::Model model(path);
    model.Draw();  // compiles the display list
    benchmark::DoNotOptimize(model.DisplayList());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_LoadLargeModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
