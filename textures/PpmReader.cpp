#include "textures/PpmReader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "support/MessageLog.h"
#include "textures/ImageFile.h"

namespace zov {

namespace {

constexpr std::size_t kHeaderTokenLength = 55;
constexpr int kMagicLineLimit = 511;  // rest of the magic line and of comments
constexpr int kSizeLineLimit = 126;   // rest of the sides' line and the maximum line
// Samples a file may lack at its end and still have its rows allocated (read
// as zeros); beyond it, rows are allocated only as far as the file reaches.
constexpr std::int64_t kMissingSampleAllowance = 64 * 1024;

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Skips white space; returns the first character after it, or EOF.
int SkipSpace(std::FILE* file) {
  int c = std::fgetc(file);
  while (c != EOF && IsSpace(c)) c = std::fgetc(file);
  return c;
}

// The next run of non-white characters. A run longer than a header token
// is consumed whole and kept as its first 55 characters.
std::string ReadToken(std::FILE* file) {
  std::string token;
  int c = SkipSpace(file);
  while (c != EOF && !IsSpace(c)) {
    if (token.size() < kHeaderTokenLength) token.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  if (c != EOF) std::ungetc(c, file);
  return token;
}

// Discards characters through the next line break, at most `limit` of them,
// as a bounded line read does.
void SkipLine(std::FILE* file, int limit) {
  for (int count = 0; count < limit; ++count) {
    const int c = std::fgetc(file);
    if (c == EOF || c == '\n') return;
  }
}

// Accumulates decimal digits from text[i] on; values beyond the int range
// stop at INT_MAX, which the size check then refuses.
int ParseSide(const std::string& text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
  }
  return static_cast<int>(negative ? -value : value);
}

// The height: a decimal integer after white space, on the sides' line or a
// later one. Anything that is not a number gives 0.
int ReadSide(std::FILE* file) {
  std::string digits;
  int c = SkipSpace(file);
  if (c == '-' || c == '+') {
    digits.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  while (c != EOF && std::isdigit(c)) {
    if (digits.size() < kHeaderTokenLength) digits.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  if (c != EOF) std::ungetc(c, file);
  return ParseSide(digits);
}

// One "P3" sample: the low 8 bits of a decimal number; a token that is not a
// number counts as 0. False at the end of the file.
bool ReadAsciiSample(std::FILE* file, std::uint8_t& sample) {
  int c = SkipSpace(file);
  if (c == EOF) return false;
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = std::fgetc(file);
  unsigned value = 0;
  bool digits = true;
  for (; c != EOF && !IsSpace(c); c = std::fgetc(file)) {
    digits = digits && std::isdigit(c);
    if (digits) value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFFu;
  }
  if (negative) value = (0u - value) & 0xFFu;
  sample = static_cast<std::uint8_t>(value);
  return true;
}

void ReadSamples(std::FILE* file, bool ascii, std::uint8_t* bytes, std::size_t count) {
  if (!ascii) {
    (void)std::fread(bytes, 1, count, file);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!ReadAsciiSample(file, bytes[i])) return;
  }
}

// How many samples the rest of the file can still hold: one per byte in
// "P6"; in "P3" a number and the white space after it take two bytes, the
// last number one.
std::int64_t SamplesLeft(std::FILE* file, bool ascii) {
  const long position = std::ftell(file);
  if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(file);
  std::fseek(file, position, SEEK_SET);
  const std::int64_t bytes = std::max<std::int64_t>(0, std::int64_t{end} - position);
  return ascii ? (bytes + 1) / 2 : bytes;
}

// The rows the file can fill: every row must start within its samples or
// the small allowance after them that a file cut a little short may lack.
// Fewer rows than the header claims are logged.
int RowsTheFileCanFill(std::FILE* file, bool ascii, int width, int height) {
  if (width <= 0 || height <= 0) return height;
  const std::int64_t rowSamples = std::int64_t{width} * 3;
  const std::int64_t rows = (SamplesLeft(file, ascii) + kMissingSampleAllowance) / rowSamples;
  if (rows >= height) return height;
  LogImageCut();
  return static_cast<int>(rows);
}

// Magic line and comments done, reads the sides and passes over the rest of
// their line and the maximum-value line.
void ReadSides(std::FILE* file, int& width, int& height) {
  SkipLine(file, kMagicLineLimit);
  std::string token = ReadToken(file);
  while (!token.empty() && token[0] == '#') {
    SkipLine(file, kMagicLineLimit);
    token = ReadToken(file);
  }
  width = ParseSide(token);
  height = ReadSide(file);
  SkipLine(file, kSizeLineLimit);
  SkipLine(file, kSizeLineLimit);
}

}  // namespace

PixelBuffer ReadPPM(const char* path, int& width, int& height) {
  const ImageFile file = OpenImageFile(path, "PPM");
  if (!file) return nullptr;
  width = 0;
  height = 0;
  const std::string magic = ReadToken(file.get());
  if (magic != "P3" && magic != "P6") {
    FormatMessage("\n Textur '%s' nicht im ppm-Format.", path);
    LogMessageBuffer();
    return nullptr;
  }
  LogLoadingTexture(path);
  int fileHeight = 0;
  ReadSides(file.get(), width, fileHeight);
  height = fileHeight;
  const bool ascii = magic == "P3";
  int rows = 0;
  PixelBuffer pixels = AllocatePixels(width, RowsTheFileCanFill(file.get(), ascii, width, fileHeight), rows);
  if (!pixels) return nullptr;
  height = rows;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  ReadSamples(file.get(), ascii, pixels.get(), rowBytes * static_cast<std::size_t>(rows));
  LogSideWarnings(width, fileHeight);
  FlipRows(pixels.get(), rowBytes, rows);
  return pixels;
}

}  // namespace zov
