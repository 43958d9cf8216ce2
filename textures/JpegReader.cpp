#include "textures/JpegReader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "support/MessageLog.h"
#include "textures/ImageFile.h"
#include "textures/TextureBudget.h"

namespace zov {

namespace {

// Working memory libjpeg may take besides the image: a progressive image
// keeps all its coefficients, which a header alone can make gigabytes.
constexpr long kJpegWorkingMemory = 96L * 1024 * 1024;

// Damaged scan data draws one warning per damaged spot; past this many the
// file is treated as broken instead of being decoded to the end.
constexpr long kWarningLimit = 100;

// libjpeg's standard error manager with two routines replaced: a fatal error
// jumps back to the reader instead of ending the program, so one bad texture
// file cannot close the viewer, and warnings are watched for the end of the
// data and for a storm of them.
struct ErrorManager {
  jpeg_error_mgr standard;  // first member: libjpeg hands back its address
  std::jmp_buf returnPoint;
  void (*standardEmit)(j_common_ptr, int) = nullptr;
  bool dataEnded = false;
};

ErrorManager& Errors(j_common_ptr info) { return *reinterpret_cast<ErrorManager*>(info->err); }

[[noreturn]] void ReturnFromFatalError(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  FormatMessage("\t%s", text);
  LogLine();
  std::longjmp(Errors(info).returnPoint, 1);
}

// Warnings (level -1) still print as libjpeg prints them. The end of the
// file, or of the scan data before the image is complete, stops the
// decoding (libjpeg would pad every row the header claims); too many
// warnings end it as a fatal error would.
void WatchMessage(j_common_ptr info, int level) {
  ErrorManager& errors = Errors(info);
  errors.standardEmit(info, level);
  if (level >= 0) return;
  const int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) errors.dataEnded = true;
  if (info->err->num_warnings > kWarningLimit) {
    LogLine("\tJPEG-Daten zu stark beschaedigt.");
    std::longjmp(errors.returnPoint, 1);
  }
}

// What decoding hands back to ReadJPEG. It lives in ReadJPEG's frame, which
// the jump of a fatal error does not leave, so its memory is released there.
struct Decoded {
  GrowingImage rows;
  int width = 0;
  int height = 0;
};

// The blocks a file of `fileSize` bytes can code at most. Huffman coding
// takes at least two bits for a block of a sequential image (the shortest DC
// code and the shortest end of block), and at least one in the DC scan of a
// progressive one. Arithmetic coding can code a block in far less: each
// block is at least two binary decisions (DC difference zero, end of block),
// and the coder's most skewed estimate still spends one bit on every 32,768
// likely decisions, so a bit codes at most 16,384 blocks.
std::int64_t BlocksTheFileCanHold(const jpeg_decompress_struct& info, long fileSize) {
  const std::int64_t bits = std::int64_t{fileSize} * 8;
  if (info.arith_code) return bits * 16384;
  return info.progressive_mode ? bits : bits / 2;
}

// The rows an image can really hold: beyond them libjpeg would only pad,
// and past the end of the scan data it does not always warn. Needs the
// header read.
int RowsTheFileCanHold(const jpeg_decompress_struct& info, long fileSize) {
  const int height = static_cast<int>(info.image_height);
  if (info.max_h_samp_factor <= 0 || info.max_v_samp_factor <= 0) return height;
  std::int64_t blocksPerMcu = 0;
  for (int c = 0; c < info.num_components; ++c) {
    blocksPerMcu += std::int64_t{info.comp_info[c].h_samp_factor} * info.comp_info[c].v_samp_factor;
  }
  if (blocksPerMcu <= 0) return height;
  const std::int64_t mcus = BlocksTheFileCanHold(info, fileSize) / blocksPerMcu + 1;
  const std::int64_t mcuRows = std::int64_t{8} * info.max_v_samp_factor;
  const std::int64_t pixels = mcus * 8 * info.max_h_samp_factor * mcuRows;
  const std::int64_t rows = pixels / std::max<std::int64_t>(1, info.image_width) + mcuRows;
  return static_cast<int>(std::min<std::int64_t>(height, rows));
}

// Reads scanlines from the top of the image, each into a new row, until the
// image or the file's data ends or no more rows fit. Returns true when every
// scanline was read.
bool ReadScanlines(jpeg_decompress_struct& info, ErrorManager& errors, GrowingImage& rows) {
  while (info.output_scanline < info.output_height && !errors.dataEnded) {
    JSAMPROW line = rows.NextRow();
    if (line == nullptr) break;
    if (jpeg_read_scanlines(&info, &line, 1) != 1) break;
  }
  return info.output_scanline >= info.output_height && !errors.dataEnded;
}

// The libjpeg work between setjmp and the end of decoding. No object with a
// destructor may live in this frame or be skipped by the jump: the jump
// lands here from inside libjpeg. Returns false after a fatal error.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::FILE* file, long fileSize,
            Decoded& out) {
  if (setjmp(errors.returnPoint) != 0) return false;
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kJpegWorkingMemory;
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  const int holdable = RowsTheFileCanHold(info, fileSize);
  // An image of several scans is decoded whole before its first row: one
  // that claims more than its file holds is not decoded at all.
  if (holdable < static_cast<int>(info.image_height) && jpeg_has_multiple_scans(&info)) {
    out.width = static_cast<int>(info.image_width);
    out.height = static_cast<int>(info.image_height);
    LogImageCut();
    return true;
  }
  // The model's texture budget is asked before any pixel is decoded.
  const std::size_t bytes = std::size_t{info.image_width} * 3 * static_cast<std::size_t>(holdable);
  if (!ModelTextureBudget().Admits(bytes)) return false;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  LogSideWarnings(out.width, out.height);
  if (info.output_components != 3) return true;
  // A progressive image was read whole into the coefficients (bounded by the
  // working memory) before the first scanline: its end is no reason to stop.
  if (jpeg_has_multiple_scans(&info)) errors.dataEnded = false;
  out.rows.Reset(out.width, holdable);
  // An image cut short stops before its last scanline; libjpeg refuses to
  // finish such a decompression, so it is left to jpeg_destroy_decompress.
  if (ReadScanlines(info, errors, out.rows)) jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

PixelBuffer ReadJPEG(const char* path, int& width, int& height) {
  const ImageFile file = OpenImageFile(path, "JPEG");
  if (!file) return nullptr;
  LogLoadingTexture(path);
  const long fileSize = FileSize(file.get());
  ErrorManager errors{};
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = ReturnFromFatalError;
  errors.standardEmit = errors.standard.emit_message;
  errors.standard.emit_message = WatchMessage;
  Decoded decoded;
  const bool ok = Decode(info, errors, file.get(), fileSize, decoded);
  jpeg_destroy_decompress(&info);
  width = decoded.width;
  height = decoded.rows.Rows();
  if (!ok) return nullptr;
  if (height > 0 && height < decoded.height) LogImageCut();
  return decoded.rows.Finish();
}

}  // namespace zov
