// Preparing a 60 x 59 quad grid (17,700 indices) with a crease angle: the
// crease rule (one normal per face, corners averaged over the faces at their
// point within the angle), the rule kept for "#zov:OldGeometry" (slope
// angles per projection plane, gathered per vertex) and that rule's plain
// transcription, which scans the whole list for every vertex.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "scene/IndexedFaceSetNode.h"
#include "scene/VertexDataNode.h"
#include "scene/crease_reference.h"

namespace {

constexpr int kColumns = 60;
constexpr int kRows = 59;
constexpr float kCrease = 0.5f;

struct Grid {
  zov::VertexDataNode coords;
  std::vector<std::int32_t> index;
  Grid() {
    std::vector<float> points;
    for (int r = 0; r <= kRows; ++r) {
      for (int c = 0; c <= kColumns; ++c) {
        points.insert(points.end(), {static_cast<float>(c), static_cast<float>(r),
                                     static_cast<float>(std::sin(c * 0.4) * std::cos(r * 0.3))});
      }
    }
    coords.SetValues(points.data(), static_cast<std::int32_t>(points.size()));
    const int stride = kColumns + 1;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const int a = r * stride + c;
        index.insert(index.end(), {a, a + 1, a + 1 + stride, a + stride, -1});
      }
    }
  }
  void Prepare(zov::IndexedFaceSetNode& set, float crease, bool old = false) const {
    set.oldGeometry = old;
    set.SetCoord(coords);
    set.SetCoordIndex(index.data(), static_cast<std::int32_t>(index.size()));
    set.creaseAngle = crease;
    set.Prepare();
  }
};

void BM_PrepareWithCreaseAngle(benchmark::State& state) {
  const Grid grid;
  for (auto _ : state) {
    zov::IndexedFaceSetNode set;
    grid.Prepare(set, kCrease);
    benchmark::DoNotOptimize(set.normal);
  }
  state.counters["indices"] = static_cast<double>(grid.index.size());
}
BENCHMARK(BM_PrepareWithCreaseAngle)->Unit(benchmark::kMillisecond);

void BM_PrepareWithOldCreaseRule(benchmark::State& state) {
  const Grid grid;
  for (auto _ : state) {
    zov::IndexedFaceSetNode set;
    grid.Prepare(set, kCrease, true);
    benchmark::DoNotOptimize(set.normal);
  }
  state.counters["indices"] = static_cast<double>(grid.index.size());
}
BENCHMARK(BM_PrepareWithOldCreaseRule)->Unit(benchmark::kMillisecond);

// The old rule's preparation, smoothed by the transcription instead.
void BM_PrepareWithTranscribedSmoothing(benchmark::State& state) {
  const Grid grid;
  for (auto _ : state) {
    zov::IndexedFaceSetNode set;
    grid.Prepare(set, 0.0f);
    std::vector<float> normals(set.normal, set.normal + 3 * grid.index.size());
    zov::ReferenceSmoothCreases(grid.index, normals, kCrease);
    benchmark::DoNotOptimize(normals.data());
  }
  state.counters["indices"] = static_cast<double>(grid.index.size());
}
BENCHMARK(BM_PrepareWithTranscribedSmoothing)->Unit(benchmark::kMillisecond);

}  // namespace
