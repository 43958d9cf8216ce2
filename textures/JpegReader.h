// Decoder for JPEG texture files through libjpeg.
#pragma once

#include "textures/PixelBuffer.h"

namespace zov {

// Returns the image with its bottom scanline first, or null. Only images that
// libjpeg delivers with three components (colour) are used. A fatal libjpeg
// error (a damaged or unsupported file) is written to the log file and gives
// null; libjpeg's warnings go to the standard error stream as libjpeg prints
// them. width and height receive the image's sides (the height the rows kept
// when a too large image is cut).
PixelBuffer ReadJPEG(const char* path, int& width, int& height);

}  // namespace zov
