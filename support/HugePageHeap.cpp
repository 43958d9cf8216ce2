#include "support/HugePageHeap.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace zov {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugeHeap = "glibc.malloc.hugetlb=1";
// glibc's largest threshold: blocks of more are mapped on their own.
constexpr int kHeapBlockLimit = 32 * 1024 * 1024;
constexpr int kKeptFreeBytes = 64 * 1024 * 1024;

// "always [madvise] never": huge pages are there unless "never" is chosen.
bool SystemGivesHugePages() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  return std::getline(mode, line) && line.find("[never]") == std::string::npos;
}

}  // namespace

bool HugePagesWanted() { return std::getenv("ZOV_SMALL_PAGES") == nullptr; }

void RestartWithHugePageHeap(char** argv) {
#ifdef __GLIBC__
  // One arena for all threads: the arrays a worker builds while a model
  // loads are freed once uploaded, and the rasterizer's memory of the next
  // frame is then taken from them instead of fresh pages.
  mallopt(M_ARENA_MAX, 1);
  // Large blocks (a model's text, its lists, the rasterizer's bins) come
  // from the heap and go back to it, so that the next ones reuse pages
  // already faulted in instead of mapping fresh ones; up to kKeptFreeBytes
  // of freed memory at the heap's top is kept for them.
  mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  if (argv == nullptr || argv[0] == nullptr || !HugePagesWanted()) return;
  const char* tunables = std::getenv(kTunables);
  std::string value = tunables != nullptr ? tunables : "";
  if (value.find("glibc.malloc.hugetlb") != std::string::npos || !SystemGivesHugePages()) return;
  value = value.empty() ? kHugeHeap : value + ":" + kHugeHeap;
  if (setenv(kTunables, value.c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
  // Could not start again (no /proc): go on with small pages, and keep the
  // setting away from programs started later.
  if (tunables != nullptr) {
    setenv(kTunables, tunables, 1);
  } else {
    unsetenv(kTunables);
  }
#else
  (void)argv;
#endif
}

}  // namespace zov
