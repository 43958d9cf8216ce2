#include "support/HugePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace zov {

namespace {

// glibc's largest threshold: blocks of more are mapped on their own.
constexpr int kHeapBlockLimit = 32 * 1024 * 1024;
constexpr int kKeptFreeBytes = 64 * 1024 * 1024;
// Address space taken at the heap's top whenever it grows; pages of it are
// only backed once touched. Heaps larger than this grow on small pages.
constexpr int kHugeHeapReserve = 1024 * 1024 * 1024;
constexpr std::uintptr_t kHugePageSize = 2 * 1024 * 1024;
// glibc's own pad when the heap grows.
constexpr int kUsualTopPad = 128 * 1024;

// "always [madvise] never": huge pages are there unless "never" is chosen.
bool SystemGivesHugePages() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  return std::getline(mode, line) && line.find("[never]") == std::string::npos;
}

// Grows the heap by the reserve (a block just too large for the free space
// at its top makes malloc take the reserve with it) and advises the grown
// part for huge pages. Later growth asks for no more than glibc's usual pad,
// so that a limit on the address space is not met early; the heap is trimmed
// only once more than the reserve and kKeptFreeBytes lie free at its top, so
// freed memory is kept for reuse on huge pages.
void ReserveHugeHeap() {
  mallopt(M_TOP_PAD, kHugeHeapReserve);
  auto* const before = static_cast<char*>(sbrk(0));
  // volatile: the compiler would drop a block that is never used.
  void* volatile block = malloc(kHeapBlockLimit / 2);
  free(block);
  auto* const after = static_cast<char*>(sbrk(0));
  mallopt(M_TOP_PAD, kUsualTopPad);
  if (before == reinterpret_cast<char*>(-1) || after <= before) return;
  mallopt(M_TRIM_THRESHOLD, kHugeHeapReserve + kKeptFreeBytes);
  const auto start = (reinterpret_cast<std::uintptr_t>(before) + kHugePageSize - 1) & ~(kHugePageSize - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(after);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

bool HugePagesWanted() { return std::getenv("ZOV_SMALL_PAGES") == nullptr; }

void UseHugePageHeap() {
#ifdef __GLIBC__
  // One arena for all threads: the arrays a worker builds while a model
  // loads are freed once uploaded, and the rasterizer's memory of the next
  // frame is then taken from them instead of fresh pages.
  mallopt(M_ARENA_MAX, 1);
  // Large blocks (a model's lists, the rasterizer's bins) come from the heap
  // and go back to it, so that the next ones reuse pages already faulted in
  // instead of mapping fresh ones; up to kKeptFreeBytes of freed memory at
  // the heap's top is kept for them.
  mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  if (HugePagesWanted() && SystemGivesHugePages()) ReserveHugeHeap();
#endif
}

}  // namespace zov
