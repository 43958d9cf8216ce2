#include "reader/TokenStream.h"

#include <cstdio>
#include <cstring>

namespace zov {

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

bool TokenStream::Open(const std::string& path) {
  Close();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::array<char, 65536> block;
  std::size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
    data.insert(data.end(), block.data(), block.data() + got);
  }
  std::fclose(file);
  open = true;
  return true;
}

void TokenStream::OpenText(std::string_view text) {
  Close();
  data.assign(text.begin(), text.end());
  open = true;
}

void TokenStream::Close() {
  data.clear();
  data.shrink_to_fit();
  position = 0;
  atEnd = false;
  open = false;
}

void TokenStream::Rewind() {
  position = 0;
  atEnd = false;
}

bool TokenStream::SkipWhiteSpace() {
  while (position < data.size() && IsWhite(data[position])) ++position;
  if (position < data.size()) return true;
  atEnd = true;
  return false;
}

// Consumes the run of non-white characters at the position and keeps at most
// size - 1 of them in out, terminated. Returns the number kept.
std::size_t TokenStream::ScanRun(char* out, std::size_t size) {
  std::size_t kept = 0;
  while (position < data.size() && !IsWhite(data[position])) {
    if (kept + 1 < size) out[kept++] = data[position];
    ++position;
  }
  if (position >= data.size()) atEnd = true;  // the scan looked past the last byte
  out[kept] = '\0';
  return kept;
}

bool TokenStream::ReadToken() {
  if (!SkipWhiteSpace()) return false;
  tokenLength = ScanRun(currentToken.data(), currentToken.size());
  return true;
}

std::string TokenStream::ReadRawToken(std::size_t size) {
  if (!SkipWhiteSpace()) return {};
  std::vector<char> buffer(size);
  const std::size_t kept = ScanRun(buffer.data(), size);
  return std::string(buffer.data(), kept);
}

std::string TokenStream::ReadLine(std::size_t limit) {
  std::string line;
  while (line.size() + 1 < limit) {
    if (position >= data.size()) {
      atEnd = true;
      break;
    }
    const char c = data[position++];
    line.push_back(c);
    if (c == '\n') break;
  }
  return line;
}

void TokenStream::SkipRestOfLine() {
  const std::string rest = ReadLine(lineBuffer.size());
  std::memcpy(lineBuffer.data(), rest.data(), rest.size());
  lineBuffer[rest.size()] = '\0';
}

}  // namespace zov
