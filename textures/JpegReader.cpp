#include "textures/JpegReader.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "support/MessageLog.h"
#include "textures/ImageFile.h"

namespace zov {

namespace {

// libjpeg's standard error manager with one routine replaced: a fatal error
// jumps back to the reader instead of ending the program, so one bad texture
// file cannot close the viewer.
struct ErrorManager {
  jpeg_error_mgr standard;  // first member: libjpeg hands back its address
  std::jmp_buf returnPoint;
};

[[noreturn]] void ReturnFromFatalError(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  FormatMessage("\t%s", text);
  LogMessageBuffer();
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->returnPoint, 1);
}

// What decoding hands back to ReadJPEG. It lives in ReadJPEG's frame, which
// the jump of a fatal error does not leave, so the buffer is released there.
struct Decoded {
  PixelBuffer pixels;
  int width = 0;
  int height = 0;
};

// Reads scanlines from the top of the image into the buffer's rows from its
// last row backwards. Returns true when every scanline was read.
bool ReadScanlines(jpeg_decompress_struct& info, std::uint8_t* bytes, int width, int rows) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  for (int row = rows - 1; row >= 0 && info.output_scanline < info.output_height; --row) {
    JSAMPROW line = bytes + static_cast<std::size_t>(row) * rowBytes;
    jpeg_read_scanlines(&info, &line, 1);
  }
  return info.output_scanline >= info.output_height;
}

// The libjpeg work between setjmp and the end of decoding. No object with a
// destructor may live in this frame or be skipped by the jump: the jump
// lands here from inside libjpeg. Returns false after a fatal error.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::FILE* file, Decoded& out) {
  if (setjmp(errors.returnPoint) != 0) return false;
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  LogSideWarnings(out.width, out.height);
  if (info.output_components != 3) return true;
  int rows = 0;
  out.pixels = AllocatePixels(out.width, out.height, rows);
  if (!out.pixels) return true;
  // A cut image stops before the last scanline; libjpeg refuses to finish
  // such a decompression, so it is left to jpeg_destroy_decompress.
  if (ReadScanlines(info, out.pixels.get(), out.width, rows)) jpeg_finish_decompress(&info);
  out.height = rows;
  return true;
}

}  // namespace

PixelBuffer ReadJPEG(const char* path, int& width, int& height) {
  const ImageFile file = OpenImageFile(path, "JPEG");
  if (!file) return nullptr;
  LogLoadingTexture(path);
  ErrorManager errors{};
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = ReturnFromFatalError;
  Decoded decoded;
  const bool ok = Decode(info, errors, file.get(), decoded);
  jpeg_destroy_decompress(&info);
  width = decoded.width;
  height = decoded.height;
  if (!ok) return nullptr;
  return std::move(decoded.pixels);
}

}  // namespace zov
