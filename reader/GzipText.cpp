#include "reader/GzipText.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace zov {

namespace {

// Output is written in pieces of at least this much, and of the size of the
// output so far beyond it: the mapping grows by doubling.
constexpr std::uint64_t kFirstPiece = std::uint64_t{1} << 20;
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

GunzipResult Gunzip(std::string_view compressed, std::uint64_t budget, ModelText& text) {
  text.Clear();
  Inflater inflater;
  if (!inflater.ready) return GunzipResult::kDamaged;
  z_stream& z = inflater.stream;
  const auto* base = reinterpret_cast<const Bytef*>(compressed.data());
  z.next_in = const_cast<Bytef*>(base);
  std::uint64_t produced = 0;
  GunzipResult result = GunzipResult::kText;
  while (true) {
    const auto consumed = static_cast<std::size_t>(z.next_in - base);
    if (z.avail_in == 0)
      z.avail_in = static_cast<uInt>(std::min<std::size_t>(compressed.size() - consumed, kMaxChunk));
    const std::uint64_t piece = std::min({budget - produced, std::max(produced, kFirstPiece), std::uint64_t{kMaxChunk}});
    char* const out = piece == 0 ? nullptr : text.RoomFor(static_cast<std::size_t>(piece));
    if (out == nullptr) {
      result = GunzipResult::kTooLarge;  // past the budget, or no memory for more
      break;
    }
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(piece);
    const int status = inflate(&z, Z_NO_FLUSH);
    const uInt written = static_cast<uInt>(piece) - z.avail_out;
    produced += written;
    text.Extend(written);
    if (status == Z_STREAM_END) {
      // Another member may follow (files joined with cat).
      if (!LooksGzipped(compressed.substr(static_cast<std::size_t>(z.next_in - base)))) break;
      inflateReset(&z);
    } else if (status == Z_BUF_ERROR) {
      if (z.avail_out > 0) {
        result = GunzipResult::kDamaged;  // the input ended inside the stream
        break;
      }
    } else if (status != Z_OK) {
      result = GunzipResult::kDamaged;
      break;
    }
  }
  if (result != GunzipResult::kText) text.Clear();
  return result;
}

}  // namespace zov
