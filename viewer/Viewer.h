// The GLUT shell: window, callbacks, menus and the main loop.
#pragma once

namespace zov {

// Prints the banner, opens the window and runs the main loop; never returns
// normally (the program ends through QuitViewer).
int RunViewer(int argc, char** argv);

}  // namespace zov
