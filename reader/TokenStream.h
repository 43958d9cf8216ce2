// The token layer of the model reader: a buffered scanner over the whole
// model file with an explicit end.
//
// It keeps the semantics the readers depend on:
// - ReadToken skips white space and takes the next run of non-white
//   characters, punctuation included. A token longer than 49 characters is
//   consumed whole and kept as its first 49 characters. When no token is
//   left, currentToken keeps its old content and the end-of-file indicator is
//   set; a token that ends at the last byte of the file sets it as well.
// - SkipRestOfLine discards characters up to and including the next line
//   break, at most 511 of them; a longer rest stays in the stream.
// - ReadLine reads at most limit - 1 characters up to a line break, as a
//   line read with that limit does (used by the compressed-file test).
// - Rewind starts again at the first byte and clears the indicator.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

constexpr std::size_t kTokenSize = 50;        // 49 characters and the terminator
constexpr std::size_t kLineBufferSize = 512;  // rest-of-line reads

class TokenStream {
 public:
  // Reads the whole file; false when it cannot be opened.
  bool Open(const std::string& path);
  // Serves the given text as the file's content (tests and benchmarks).
  void OpenText(std::string_view text);
  void Close();
  bool IsOpen() const { return open; }
  void Rewind();

  bool AtEnd() const { return atEnd; }
  // Returns false when no token was left (currentToken is then unchanged).
  bool ReadToken();
  void SkipRestOfLine();
  std::string ReadLine(std::size_t limit);
  // Reads a token into a buffer of its own of `size` bytes (size - 1
  // characters kept), leaving currentToken untouched. Returns an empty
  // string and sets the indicator when no token is left.
  std::string ReadRawToken(std::size_t size);

  std::string_view Token() const { return {currentToken.data(), tokenLength}; }
  bool Is(std::string_view text) const { return Token() == text; }
  char FirstChar() const { return tokenLength == 0 ? '\0' : currentToken[0]; }

  std::array<char, kTokenSize> currentToken{};
  std::array<char, kLineBufferSize> lineBuffer{};

 private:
  bool SkipWhiteSpace();
  std::size_t ScanRun(char* out, std::size_t size);

  std::vector<char> data;
  std::size_t position = 0;
  std::size_t tokenLength = 0;
  bool atEnd = false;
  bool open = false;
};

}  // namespace zov
