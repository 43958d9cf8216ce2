// Shrinking an image that is larger than OpenGL can hold as a texture, once,
// before the mipmaps are built (GLU's rescaling is far too slow for that).
#pragma once

#include "textures/PixelBuffer.h"

namespace zov {

// Box filter by whole factors: each side is divided by the smallest factor
// that brings it to maxSide or below, and every new pixel is the mean of its
// block of old ones (blocks at the right and top edge may be narrower).
// `pixels` holds width × height pixels of `channels` bytes (3 or 4); width
// and height receive the new sides. Null (sides unchanged) when memory for
// the result cannot be had.
PixelBuffer ShrinkImage(const std::uint8_t* pixels, int& width, int& height, int maxSide, int channels = 3);

}  // namespace zov
