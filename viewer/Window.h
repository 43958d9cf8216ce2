// The GLUT side of the viewer shell: the window, the callbacks, the pop-up
// menus and the main loop.
#pragma once

namespace zov {

// Prints the banner, opens the window, registers the callbacks, builds the
// menus and runs the main loop; returns only if the main loop does.
int RunViewer(int argc, char** argv);
// The model submenu ("Modell laden" with one entry per model file) and the
// main menu, attached to the right mouse button.
void BuildMenus();
void ModelMenuCallback(int value);
// The display callback; the benchmark also calls it once per frame.
void DisplayFrame();

}  // namespace zov
