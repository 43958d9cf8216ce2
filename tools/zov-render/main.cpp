// zov-render: VRML 2.0 models to PNG images, without a display.
#include "zov-render/ZovRender.h"

int main(int argc, char** argv) { return zov::RunZovRender(argc, argv); }
