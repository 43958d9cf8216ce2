// The benchmarks' main: they run with the heap the programs run with
// (support/HugePageHeap), so that what they measure is what zov does.
#include <benchmark/benchmark.h>

#include "support/HugePageHeap.h"

int main(int argc, char** argv) {
  zov::UseHugePageHeap();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
