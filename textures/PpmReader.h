// Decoder for PPM texture files, ASCII ("P3") and binary ("P6").
//
// The header layout is narrower than general PPM: the magic token alone on
// the first line, then comment lines, then the width and the height, then
// one line taken to be the maximum value (never read: samples are bytes).
#pragma once

#include "textures/PixelBuffer.h"

namespace zov {

// Returns the image with its bottom row first, or null. Once the file is
// open, width and height are set to 0 and then to the sides read (the height
// to the rows kept when a too large image is cut). Progress and warnings go
// to the log file.
PixelBuffer ReadPPM(const char* path, int& width, int& height);

}  // namespace zov
