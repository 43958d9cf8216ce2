// zov: an interactive viewer for VRML 2.0 models.
#include "support/HugePageHeap.h"
#include "viewer/Window.h"

int main(int argc, char** argv) {
  zov::UseHugePageHeap();
  return zov::RunViewer(argc, argv);
}
