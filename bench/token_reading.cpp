// Token layer throughput: tokenizing a generated 20 MB model text and
// converting its numbers, the hot path of every load; and USE lookup among
// 100,000 DEF names.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "reader/Model.h"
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

// 100,000 named Groups at the top level, then one Group that uses each of
// them in reverse order: the load is dominated by DEF registration and USE
// lookup.
void BM_UseLookup(benchmark::State& state) {
  const int names = 100000;
  std::string text = "#VRML V2.0 utf8\n";
  for (int i = 0; i < names; ++i) text += "DEF Teil_" + std::to_string(i) + " Group { }\n";
  text += "Group { children [\n";
  for (int i = names - 1; i >= 0; --i) text += "USE Teil_" + std::to_string(i) + "\n";
  text += "] }\n";
  char path[] = "/tmp/zovbench_use_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  std::FILE* file = fdopen(fd, "w");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  for (auto _ : state) {
    zov::Model model(path);
    benchmark::DoNotOptimize(model.Roots().size());
  }
  std::remove(path);
  std::remove("log.zov");
  state.counters["uses_per_second"] = benchmark::Counter(
      static_cast<double>(names) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UseLookup)->Unit(benchmark::kMillisecond);

}  // namespace
