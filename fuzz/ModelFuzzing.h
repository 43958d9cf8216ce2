// What the model targets share: a small off-screen OpenGL context with
// three textures beside the inputs, and a model read from the input, its
// world run for a few time stamps and drawn after each, then destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zov {

// Once per process, from LLVMFuzzerInitialize.
void StartModelFuzzing();

// Writes `prefix` and the input to the file `name` and loads it as a model.
void FuzzModel(const char* name, std::string_view prefix, const std::uint8_t* data, std::size_t size);

}  // namespace zov
