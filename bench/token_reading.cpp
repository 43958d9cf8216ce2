// Token layer throughput: tokenizing a generated 20 MB model text and
// converting its numbers, the hot path of every load.
#include <benchmark/benchmark.h>

#include <string>

#include "reader/TokenRules.h"

namespace {

std::string GeneratedModelText(std::size_t bytes) {
  std::string text = "#VRML V2.0 utf8\nGroup { children [ Shape { geometry IndexedFaceSet {\n";
  text += "coord Coordinate { point [\n";
  int i = 0;
  while (text.size() < bytes) {
    text += "  " + std::to_string(i % 97) + ".125 -" + std::to_string(i % 13) + ".5 0.0625e1,\n";
    if (++i % 50 == 0) text += "# a comment line between entries\n";
  }
  text += "] } } } ] }\n";
  return text;
}

void BM_TokenizeAndConvert(benchmark::State& state) {
  const std::string text = GeneratedModelText(20u << 20);
  for (auto _ : state) {
    zov::TokenStream stream;
    stream.OpenText(text);
    int depth = 0;
    float sum = 0.0f;
    while (!stream.AtEnd()) {
      stream.ReadToken();
      zov::TrackBrackets(stream, depth);
      float value = 0.0f;
      if (zov::ParseNumber(stream.Token(), value)) sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TokenizeAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
