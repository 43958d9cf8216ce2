// Decoder for PNG texture files through libpng.
#pragma once

#include "textures/PixelBuffer.h"

namespace zov {

// Returns the image with its bottom row first, or null. Every PNG form is
// accepted (grey, grey with alpha, palette, RGB, RGBA; 1 to 16 bits a
// sample) and becomes 8-bit RGB, 16-bit samples scaled down. With
// `channels` given, an image with transparency (an alpha channel, a
// transparent palette entry or colour) becomes RGBA instead, and `channels`
// receives 3 or 4; without it alpha is dropped. A damaged or truncated file
// logs libpng's message and gives null. width and height receive the
// image's sides (the height the rows kept when the image is cut).
PixelBuffer ReadPNG(const char* path, int& width, int& height, int* channels = nullptr);

}  // namespace zov
