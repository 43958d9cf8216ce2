// What every fuzz target shares: the readers take file names, so each input
// is written to a file in a private working directory first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zov {

// Moves into a fresh temporary directory once per process (the log file and
// the input files land there), and resets the log and the search path, so
// each input starts as a fresh run would.
void StartFuzzInput();

// Writes the input to `name` in that directory and returns the name.
std::string WriteFuzzInput(const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace zov
