// The tests' main: they run with the heap the programs run with
// (support/HugePageHeap), so that what they check is what zov does.
#include <gtest/gtest.h>

#include "support/HugePageHeap.h"

int main(int argc, char** argv) {
  zov::UseHugePageHeap();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
