// zov-render: VRML 2.0 models to PNG images, without a display.
#include "support/HugePageHeap.h"
#include "zov-render/ZovRender.h"

int main(int argc, char** argv) {
  zov::UseHugePageHeap();
  return zov::RunZovRender(argc, argv);
}
