// Decoder for GIF texture files through giflib: the first image of the
// file (an animation shows its first frame), interlaced or not, with its
// transparent colour.
#pragma once

#include "textures/PixelBuffer.h"

namespace zov {

// Returns the image with its bottom row first, or null. The image is the
// first frame's rectangle on the file's screen (the screen when it holds the
// frame); what the frame leaves uncovered is the screen's background colour
// or, with a transparent colour, transparent. With `channels` given, an
// image with a transparent colour becomes RGBA and `channels` receives 3 or
// 4; without it, transparent pixels show their colour. A damaged or
// truncated file logs giflib's message: the pixels decoded so far are kept,
// the rest stay black (transparent with alpha); a file without image gives
// null. Only as many pixels as the file's size can encode are allocated.
PixelBuffer ReadGIF(const char* path, int& width, int& height, int* channels = nullptr);

}  // namespace zov
