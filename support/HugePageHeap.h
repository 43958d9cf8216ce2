// Large models fill hundreds of megabytes of fresh heap, and on virtual
// machines every 4 KiB page touched for the first time is a costly fault
// (about 20 us here; a 20 MB model took 50,000 of them, a third of the whole
// run). glibc backs its heap with transparent huge pages when the tunable
// glibc.malloc.hugetlb=1 is set, which it reads only at process start; so
// the programs start themselves once more with it, before anything else.
#pragma once

namespace zov {

// Replaces the process with itself and the tunable set, unless it is set
// already, the system gives no huge pages, or ZOV_SMALL_PAGES is set. Returns
// only when the process goes on as it is. All threads then share one heap
// arena, and blocks up to 32 MB come from it, freed memory being kept for
// reuse.
void RestartWithHugePageHeap(char** argv);

// False when ZOV_SMALL_PAGES is set: nothing is then put on huge pages.
bool HugePagesWanted();

}  // namespace zov
