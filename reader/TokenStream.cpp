#include "reader/TokenStream.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace zov {

namespace {

// The size of a regular file, or -1 when it is none (then it is read to its
// end in blocks).
long long FileSize(std::FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

}  // namespace

bool TokenStream::Open(const std::string& path) {
  Close();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  const long long size = FileSize(file);
  if (size >= 0) {
    data.resize(static_cast<std::size_t>(size));
    data.resize(std::fread(data.data(), 1, data.size(), file));
  }
  // A file that grew since, or one of unknown size, is read on to its end.
  std::array<char, 65536> block;
  std::size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) data.append(block.data(), got);
  std::fclose(file);
  open = true;
  return true;
}

void TokenStream::OpenText(std::string_view text) {
  Close();
  data.assign(text.begin(), text.end());
  open = true;
}

void TokenStream::OpenOwnedText(std::string&& text) {
  Close();
  data = std::move(text);
  open = true;
}

void TokenStream::Close() {
  data.clear();
  data.shrink_to_fit();
  position = 0;
  nextBracket = kUnknown;
  tokenStart = 0;
  tokenLength = 0;
  atEnd = false;
  open = false;
}

void TokenStream::Rewind() {
  position = 0;
  nextBracket = kUnknown;
  atEnd = false;
}

std::size_t TokenStream::BytesBeforeBracket() {
  if (nextBracket == kUnknown || nextBracket < position) {
    const std::size_t found = data.find(']', position);
    nextBracket = found == std::string::npos ? data.size() : found;
  }
  return nextBracket - position;
}

void TokenStream::SkipByteOrderMark() {
  if (data.compare(position, 3, "\xEF\xBB\xBF") == 0) position += 3;
}

bool TokenStream::SkipWhiteSpace() {
  const std::size_t size = data.size();
  while (position < size && ClassOf(data[position]) == kWhite) ++position;
  if (position < size) return true;
  atEnd = true;
  return false;
}

// The position after the closing quote of the string opened at `quote`.
std::size_t TokenStream::QuotedEnd(std::size_t quote) const {
  const std::size_t size = data.size();
  for (std::size_t i = quote + 1; i < size; ++i) {
    if (data[i] == '\\') {
      ++i;
    } else if (data[i] == '"') {
      return i + 1;
    }
  }
  // Unterminated: the string ends with its line.
  const std::size_t lineEnd = data.find('\n', quote);
  return lineEnd == std::string::npos ? size : lineEnd;
}

// Consumes the token at the position (white space already skipped).
std::string_view TokenStream::ScanToken() {
  const std::size_t size = data.size();
  const std::size_t start = position;
  if (ClassOf(data[position]) == kPunctuation) {
    ++position;
  } else if (data[position] == '#') {
    while (position < size && ClassOf(data[position]) != kWhite) ++position;
  } else {
    while (position < size) {
      const CharClass kind = ClassOf(data[position]);
      if (kind == kPlain) {
        ++position;
      } else if (kind == kQuote) {
        position = QuotedEnd(position);
      } else {
        break;
      }
    }
  }
  if (position >= size) atEnd = true;  // the scan reached the last byte
  return std::string_view(data).substr(start, position - start);
}

void TokenStream::SetToken(std::string_view scanned) {
  tokenStart = static_cast<std::size_t>(scanned.data() - data.data());
  tokenLength = scanned.size();
}

bool TokenStream::ReadToken() {
  if (!SkipWhiteSpace()) return false;
  SetToken(ScanToken());
  return true;
}

std::string TokenStream::ReadRawToken(std::size_t size) {
  if (!SkipWhiteSpace()) return {};
  const std::string_view raw = ScanToken();
  return std::string(raw.substr(0, size == 0 ? 0 : size - 1));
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
  const std::size_t limit = lineBuffer.size() - 1;
  const std::size_t available = data.size() - position;
  const std::size_t window = available < limit ? available : limit;
  const void* lineBreak = std::memchr(data.data() + position, '\n', window);
  std::size_t length = window;
  if (lineBreak != nullptr)
    length = static_cast<std::size_t>(static_cast<const char*>(lineBreak) - (data.data() + position)) + 1;
  std::memcpy(lineBuffer.data(), data.data() + position, length);
  lineBuffer[length] = '\0';
  position += length;
  if (lineBreak == nullptr && available < limit) atEnd = true;  // it looked past the last byte
}

}  // namespace zov
