#include "textures/PngReader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include "support/MessageLog.h"
#include "textures/ImageFile.h"

namespace zov {

namespace {

// The largest side libpng accepts in a header.
constexpr png_uint_32 kMaxPngSide = 65535;
// The largest ancillary chunk (text, Exif, ICC profile) libpng will hold in
// memory, and how many such chunks it keeps: a header of a few bytes must not
// make it allocate gigabytes.
constexpr png_alloc_size_t kMaxChunkBytes = 8 * 1024 * 1024;
constexpr png_uint_32 kMaxCachedChunks = 128;
// Deflate expands its input at most about 1032 times: rows beyond what the
// file's size can hold cannot be in it.
constexpr std::int64_t kDeflateRatio = 1032;

[[noreturn]] void ReturnFromError(png_structp png, png_const_charp message) {
  FormatMessage("\t%s", message);
  LogLine();
  png_longjmp(png, 1);
}

// libpng's warnings (a bad ancillary chunk, say) change nothing in the image.
void IgnoreWarning(png_structp, png_const_charp) {}

// The PNG read structures, destroyed in any case by their owner.
class PngReadState {
 public:
  PngReadState() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ReturnFromError, IgnoreWarning);
    if (png != nullptr) information = png_create_info_struct(png);
  }
  ~PngReadState() { png_destroy_read_struct(&png, &information, nullptr); }
  PngReadState(const PngReadState&) = delete;
  PngReadState& operator=(const PngReadState&) = delete;
  bool Ready() const { return png != nullptr && information != nullptr; }

  png_structp png = nullptr;
  png_infop information = nullptr;
};

// What decoding hands back to ReadPNG; it lives in ReadPNG's frame, which the
// jump of an error does not leave, so its memory is released there.
struct Decoded {
  PixelBuffer pixels;
  int channels = 3;
  int width = 0;
  int height = 0;  // the header's height
  int rows = 0;    // the rows kept
};

// Asks libpng for 8-bit RGB whatever the file holds, or RGBA when alpha is
// wanted and the file has it (an alpha channel, or a transparent palette
// entry or colour). Returns the bytes a pixel.
int RequestPixels(png_structp png, png_infop information, bool keepAlpha) {
  const png_byte colourType = png_get_color_type(png, information);
  const bool alpha = keepAlpha && ((colourType & PNG_COLOR_MASK_ALPHA) != 0 ||
                                   png_get_valid(png, information, PNG_INFO_tRNS) != 0);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  png_set_scale_16(png);
  if (!alpha) {
    png_set_strip_alpha(png);
    return 3;
  }
  png_set_tRNS_to_alpha(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  return 4;
}

// The rows the file can fill: the header's height, or fewer when the
// deflated data could not hold them. An interlaced image cut short has no
// rows at all, its passes spreading over the whole height.
int RowsTheFileCanFill(png_structp png, png_infop information, std::int64_t fileSize) {
  const std::int64_t height = png_get_image_height(png, information);
  const std::int64_t rawRowBytes = static_cast<std::int64_t>(png_get_rowbytes(png, information)) + 1;
  const std::int64_t fitting = std::max<std::int64_t>(1, fileSize * kDeflateRatio / rawRowBytes);
  if (fitting >= height) return static_cast<int>(height);
  LogImageCut();
  if (png_get_interlace_type(png, information) != PNG_INTERLACE_NONE) return 0;
  return static_cast<int>(fitting);
}

// Reads `rows` rows from the top of the image into the buffer's rows from
// its last row backwards, every interlace pass over the same rows.
void ReadRows(png_structp png, int passes, std::uint8_t* bytes, std::size_t rowBytes, int rows) {
  for (int pass = 0; pass < passes; ++pass) {
    for (int row = rows - 1; row >= 0; --row) {
      png_read_row(png, bytes + static_cast<std::size_t>(row) * rowBytes, nullptr);
    }
  }
}

// The libpng work between setjmp and the end of decoding. No object with a
// destructor may live in this frame or be skipped by the jump: the jump
// lands here from inside libpng. Returns false after an error.
bool Decode(PngReadState& state, std::FILE* file, std::int64_t fileSize, bool keepAlpha, Decoded& out) {
  png_structp png = state.png;
  png_infop information = state.information;
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxCachedChunks);
  // Ancillary chunks (text, Exif, colour profiles, gamma) change nothing in
  // a texture; passed over unread, none can make libpng allocate what its
  // length field claims, which some handlers do whatever the limit above.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_init_io(png, file);
  png_read_info(png, information);
  out.width = static_cast<int>(png_get_image_width(png, information));
  out.height = static_cast<int>(png_get_image_height(png, information));
  LogSideWarnings(out.width, out.height);
  const int fillable = RowsTheFileCanFill(png, information, fileSize);
  out.channels = RequestPixels(png, information, keepAlpha);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, information);
  const std::size_t rowBytes = std::size_t(out.width) * static_cast<std::size_t>(out.channels);
  if (png_get_channels(png, information) != out.channels || png_get_rowbytes(png, information) != rowBytes) {
    return false;
  }
  out.pixels = AllocatePixels(out.width, fillable, out.rows, out.channels);
  if (!out.pixels) return true;
  ReadRows(png, passes, out.pixels.get(), rowBytes, out.rows);
  if (out.rows == out.height) png_read_end(png, nullptr);
  return true;
}

}  // namespace

PixelBuffer ReadPNG(const char* path, int& width, int& height, int* channels) {
  const ImageFile file = OpenImageFile(path, "PNG");
  if (!file) return nullptr;
  LogLoadingTexture(path);
  const std::int64_t fileSize = FileSize(file.get());
  PngReadState state;
  if (!state.Ready()) return nullptr;
  Decoded decoded;
  const bool ok = Decode(state, file.get(), fileSize, channels != nullptr, decoded);
  width = decoded.width;
  height = decoded.rows;
  if (channels != nullptr) *channels = decoded.channels;
  if (!ok) return nullptr;
  return std::move(decoded.pixels);
}

}  // namespace zov
