/*
 * Reads and writes 8-bit RGB PNG files through libpng. The caller's error string is registered as
 * libpng's error pointer; OnPngError stores libpng's message there and longjmps back to the setjmp
 * in the small step functions, which then return false. The public functions add the path to that
 * text and destroy the libpng structures on every path, while FilePtr closes the file. Reading
 * turns palette, grey, 16-bit and alpha images into 8-bit RGB before any row is read.
 */
#include "support/PngImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace zov {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenFile(const std::string& path, const char* mode, std::string& error) {
  FilePtr file(std::fopen(path.c_str(), mode));
  // errno still holds fopen's reason here.
  if (!file) error = "cannot open '" + path + "': " + std::strerror(errno);
  return file;
}

// libpng reports errors through longjmp; the handlers below keep the text.
void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error != nullptr) *error = message;
  // png_longjmp does not return; control resumes at the setjmp of the step that was running.
  png_longjmp(png, 1);
}

// Warnings are ignored; only errors reach the caller.
void OnPngWarning(png_structp, png_const_charp) {}

std::vector<png_bytep> RowPointers(std::vector<std::uint8_t>& rgb, int width, int height) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // Rows are packed without padding: with width 100, row 2 starts at byte 600.
  for (int y = 0; y < height; ++y) rows[y] = rgb.data() + static_cast<std::size_t>(y) * width * 3;
  return rows;
}

// As the readers below: no object with a destructor lives here.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, int width, int height, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  // The image is written as 8 bits per channel, RGB, not interlaced.
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const RgbImage& image, std::string& error) {
  FilePtr file = OpenFile(path, "wb", error);
  if (!file) return false;
  // &error becomes the error pointer, so OnPngError writes straight into the caller's string.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  // When png is null, info stays null and the branch below frees what exists.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory for the PNG writer";
    return false;
  }
  std::vector<std::uint8_t> pixels = image.rgb;  // libpng wants non-const rows
  std::vector<png_bytep> rows = RowPointers(pixels, image.width, image.height);
  bool ok = WriteRows(png, info, file.get(), image.width, image.height, rows.data());
  // error already holds libpng's message; the path is put before it.
  if (!ok) error = "cannot write '" + path + "': " + error;
  png_destroy_write_struct(&png, &info);
  // The flush shows whether buffered bytes reached the file, which a successful libpng run does
  // not prove.
  if (ok && std::fflush(file.get()) != 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    ok = false;
  }
  return ok;
}

namespace {

// libpng leaves through longjmp on an error, so the steps that may fail run
// in functions of their own that hold no object with a destructor.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  // These transforms together yield 3 channels of 8 bits for any input, matching the width * 3
  // rows below.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  // The header info is updated so that the sizes read next reflect the transforms.
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool ReadPng(const std::string& path, RgbImage& image, std::string& error) {
  FilePtr file = OpenFile(path, "rb", error);
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory for the PNG reader";
    return false;
  }
  bool ok = ReadHeader(png, info, file.get());
  if (ok) {
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    // The size is computed in std::size_t, and the buffer is zeroed before libpng fills it.
    image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
    std::vector<png_bytep> rows = RowPointers(image.rgb, image.width, image.height);
    ok = ReadRows(png, rows.data());
  }
  if (!ok) error = "cannot read '" + path + "' as PNG: " + error;
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

}  // namespace zov
