// Large models fill hundreds of megabytes of fresh heap, and on virtual
// machines every 4 KiB page touched for the first time is a costly fault
// (about 20 us here; a 20 MB model took 50,000 of them, a third of the whole
// run). So the heap is set up once at start: one arena for all threads,
// blocks up to 32 MB taken from it and freed memory kept for reuse, and a
// reserve of address space at its top advised to the kernel for transparent
// huge pages, which the heap then grows into.
#pragma once

namespace zov {

// Sets the heap up as described above. Huge pages are left out when the
// system gives none or ZOV_SMALL_PAGES is set. Call it first in main.
void UseHugePageHeap();

// False when ZOV_SMALL_PAGES is set: nothing is then put on huge pages.
bool HugePagesWanted();

}  // namespace zov
