// gzip-compressed model files: told by their content (the two magic bytes)
// and expanded with zlib into the text the reader scans, in memory mapped
// as a file's text is, so that it is given back behind the reader.
#pragma once

#include <cstdint>
#include <string_view>

#include "reader/ModelText.h"

namespace zov {

// True when the data starts with the gzip magic bytes 1f 8b.
bool LooksGzipped(std::string_view data);

enum class GunzipResult {
  kText,      // the whole stream was expanded
  kDamaged,   // not a valid gzip stream, or cut short
  kTooLarge,  // it would expand past the budget; nothing is kept
};

// Expands every gzip member of `compressed` into `text`, at most `budget`
// bytes. Memory grows with the output, never past the budget; the text is
// cleared unless the whole stream was expanded.
GunzipResult Gunzip(std::string_view compressed, std::uint64_t budget, ModelText& text);

}  // namespace zov
