// zov: an interactive viewer for VRML 2.0 models.
#include "viewer/Window.h"

int main(int argc, char** argv) { return zov::RunViewer(argc, argv); }
