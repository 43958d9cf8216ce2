// What every fuzz target shares: the readers take file names, so each input
// is written to a file in a private working directory first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "textures/PixelBuffer.h"

namespace zov {

// Moves into a fresh temporary directory once per process (the log file and
// the input files land there), and resets the log and the search path, so
// each input starts as a fresh run would.
void StartFuzzInput();

// Writes the input to `name` in that directory and returns the name.
std::string WriteFuzzInput(const char* name, const std::uint8_t* data, std::size_t size);

// An image decoder as the texture node calls it; `channels` receives the
// bytes a pixel (3, or 4 with alpha).
using ImageDecoder = PixelBuffer (*)(const char* path, int& width, int& height, int& channels);

// Writes the input to `name`, decodes it and reads every page of the pixels
// the decoder hands out, so a buffer shorter than the size it reports shows.
void DecodeFuzzImage(const char* name, ImageDecoder decode, const std::uint8_t* data, std::size_t size);

}  // namespace zov
