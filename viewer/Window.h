// The GLUT side of the viewer shell: the window, the callbacks, the pop-up
// menus and the main loop.
#pragma once

namespace zov {

// Reads the command line (a usage error ends with status 2, --help with 0),
// prints the banner, opens the window, registers the callbacks, builds the
// menus, loads the first model file given and runs the main loop; returns
// only if the main loop does.
int RunViewer(int argc, char** argv);
// The model submenu ("Modell laden" with the models of the list) and the
// main menu, attached to the right mouse button.
void BuildMenus();
void ModelMenuCallback(int value);
// The display callback; the benchmark also calls it once per frame.
void DisplayFrame();

}  // namespace zov
