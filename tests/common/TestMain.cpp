// The tests' main: they run with the heap the programs run with
// (support/HugePageHeap), so that what they check is what zov does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/HugePageHeap.h"

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
  // LeakSanitizer's exit scan crashes now and then on the thread-local
  // blocks of llvmpipe's rasterizer threads ("Tracer caught signal 11"),
  // after every test has passed: in the sanitizer build the driver draws on
  // the calling thread, here and in the programs the tests start.
  setenv("LP_NUM_THREADS", "0", 0);
#endif
  zov::UseHugePageHeap();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
