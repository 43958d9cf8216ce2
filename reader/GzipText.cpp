#include "reader/GzipText.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace zov {

namespace {

// Deflate expands at most about 1032 to 1; the first allocation assumes a
// typical ratio and grows from there.
constexpr std::uint64_t kFirstGuessRatio = 8;
constexpr uInt kMaxChunk = std::numeric_limits<uInt>::max();

class Inflater {
 public:
  Inflater() { ready = inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK; }
  ~Inflater() {
    if (ready) inflateEnd(&stream);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream stream{};
  bool ready = false;
};

}  // namespace

bool LooksGzipped(std::string_view data) {
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
         static_cast<unsigned char>(data[1]) == 0x8b;
}

GunzipResult Gunzip(std::string_view compressed, std::uint64_t budget, std::string& text) {
  text.clear();
  Inflater inflater;
  if (!inflater.ready) return GunzipResult::kDamaged;
  z_stream& z = inflater.stream;
  const auto* base = reinterpret_cast<const Bytef*>(compressed.data());
  z.next_in = const_cast<Bytef*>(base);
  std::size_t produced = 0;
  const std::uint64_t firstGuess = std::uint64_t{compressed.size()} * kFirstGuessRatio + 64;
  text.resize(static_cast<std::size_t>(std::min(budget, firstGuess)));
  while (true) {
    const auto consumed = static_cast<std::size_t>(z.next_in - base);
    if (z.avail_in == 0)
      z.avail_in = static_cast<uInt>(std::min<std::size_t>(compressed.size() - consumed, kMaxChunk));
    if (produced == text.size()) {
      if (text.size() >= budget) {
        text.clear();
        text.shrink_to_fit();
        return GunzipResult::kTooLarge;
      }
      text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(budget, std::uint64_t{text.size()} * 2)));
    }
    z.next_out = reinterpret_cast<Bytef*>(text.data() + produced);
    z.avail_out = static_cast<uInt>(std::min<std::size_t>(text.size() - produced, kMaxChunk));
    const uInt room = z.avail_out;
    const int status = inflate(&z, Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (status == Z_STREAM_END) {
      // Another member may follow (files joined with cat).
      if (!LooksGzipped(compressed.substr(static_cast<std::size_t>(z.next_in - base)))) break;
      inflateReset(&z);
    } else if (status == Z_BUF_ERROR) {
      if (z.avail_out > 0) return GunzipResult::kDamaged;  // the input ended inside the stream
    } else if (status != Z_OK) {
      return GunzipResult::kDamaged;
    }
  }
  text.resize(produced);
  return GunzipResult::kText;
}

}  // namespace zov
