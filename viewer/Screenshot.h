// The key "s": the frame as the window shows it, saved as a PNG file named
// zov-001.png, zov-002.png, ... in the working directory.
#pragma once

#include <string>

#include "support/PngImage.h"

namespace zov {

// The pixels of the frame just drawn (not yet swapped), top row first.
RgbImage ReadFramePixels(int width, int height);
// The first of zov-001.png, zov-002.png, ... (zov-1000.png after
// zov-999.png) that does not exist in the working directory.
std::string NextScreenshotName();
// Draws the scene, reads it back and writes it under the next free name,
// which it prints; a file that cannot be written is reported instead. The
// frame drawn is left in the back buffer for the window to show.
bool SaveScreenshot(int width, int height);

}  // namespace zov
