// The token layer of the model reader: a scanner over the whole model text,
// held in memory once (reader/ModelText.h), with an explicit end.
//
// A file's text is given back to the system as the reader moves through it:
// each time it has gone on another kTextReleaseStep bytes, the whole blocks
// of kTextBlockSize lying more than kTextKeptBehind bytes before both the
// position and the current token's start are let go (checked once per token,
// and per token inside TakePlainTokens). Views of tokens must not be kept
// while that much more text is read. Texts handed over as strings (gzip
// output, prototype bodies) keep all their bytes.
//
// A stream can report how far it has read (WatchProgress): at every
// checkpoint, each kProgressStep bytes, the position is stored for another
// thread to read.
//
// A text another thread makes while it is read (TextSource) is waited for
// where the reader reaches its end; its maker makes sure no token or quoted
// text is cut there.
//
// It keeps the semantics the readers depend on:
// - ReadToken skips white space and comments and takes the next token: one
//   of the punctuation characters "{", "}", "[", "]" and "," on its own, or a
//   run of other non-white characters up to the next white space,
//   punctuation or "#". A double quote inside a run opens a quoted string
//   that runs to its closing quote (a backslash escapes the next character),
//   white space, punctuation and "#" included; with no closing quote in the
//   rest of the text it ends with its line. A "#" outside a quoted string
//   starts a comment that runs to the end of its line, however long: to
//   every reader a comment is white space. Tokens are views into the text,
//   never copied. When no token is left, the last token stays and the
//   end-of-file indicator is set; a token that ends at the last byte of the
//   text sets it as well.
// - ReadTokenOrComment does the same but hands a comment over as a token
//   (the "#" and the rest of its line), for the option comments of the top
//   level.
// - SkipRestOfLine discards characters up to and including the next line
//   break.
// - ReadWord takes the next run of non-white characters whatever they are,
//   as the header is read.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "reader/ModelText.h"

namespace zov {

// Text this far behind the reader is kept ...
constexpr std::size_t kTextKeptBehind = std::size_t{1} << 20;
// ... and what lies further behind is given back each time the reader has
// gone on this far.
constexpr std::size_t kTextReleaseStep = std::size_t{4} << 20;
// A watched stream reports its position each time it has gone this far.
constexpr std::size_t kProgressStep = std::size_t{256} << 10;

// How the scanner sees each byte.
enum CharClass : unsigned char { kPlain, kWhite, kPunctuation, kQuote, kComment };

constexpr std::array<CharClass, 256> MakeCharClasses() {
  std::array<CharClass, 256> of{};
  for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v'}) of[c] = kWhite;
  for (unsigned char c : {'{', '}', '[', ']', ','}) of[c] = kPunctuation;
  of[static_cast<unsigned char>('"')] = kQuote;
  of[static_cast<unsigned char>('#')] = kComment;
  return of;
}

inline constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

inline CharClass ClassOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }

class TokenStream {
 public:
  // Reads the whole file into memory sized from the file; false when it
  // cannot be opened or no memory can be had for it.
  bool Open(const std::string& path);
  // Serves the given text as the file's content.
  void OpenText(std::string_view text);
  // Takes the text over without copying it (a decompressed model); a
  // mapped text is given back behind the reader as a file's is.
  void OpenOwnedText(std::string&& text);
  void OpenOwnedText(ModelText&& text);
  // Serves a text as another thread makes it; reading waits where it
  // reaches what is made so far.
  void OpenSource(std::unique_ptr<TextSource> source);
  // Hands the text over (the stream is closed).
  ModelText TakeText();
  // True while the text is served from a source as it is made.
  bool TextMadeWhileRead() const { return text.MadeWhileRead(); }
  // The log lines of a text's maker, once it is done.
  std::vector<std::string> SourceMessages() { return text.SourceMessages(); }
  void Close();
  bool IsOpen() const { return open; }
  // From now on the position is stored in `bytesRead` at every checkpoint
  // (until the stream is closed or opened again).
  void WatchProgress(std::atomic<std::size_t>* bytesRead);

  // The whole text, for format sniffing.
  std::string_view Text() const { return text.View(); }
  // The number of bytes from the start that have been given back.
  std::size_t ReleasedBytes() const { return text.Released(); }
  // The length of the text read so far.
  std::size_t TextSize() const { return text.View().size(); }

  bool AtEnd() const { return atEnd; }
  // The braces and brackets read and not yet closed: at the end of a whole
  // text 0, more when the text ends inside a node or a list.
  long OpenBrackets() const { return openBrackets; }
  // Returns false when no token was left (the last token is then unchanged).
  bool ReadToken();
  bool ReadTokenOrComment();
  void SkipRestOfLine();
  // Reads the next run of non-white characters (punctuation, quotes and
  // "#" included) as a string of at most size - 1 characters, without
  // changing the current token; empty, with the indicator set, when none is
  // left.
  std::string ReadWord(std::size_t size);
  // Reads the next token (comments skipped) as a string of at most size - 1
  // characters without changing the current token. Returns an empty string and sets the
  // indicator when no token is left.
  std::string ReadRawToken(std::size_t size);
  // The next token without reading it: the position and the current token
  // stay. Empty when no token is left.
  std::string_view PeekToken();
  // The number of bytes from the position to the next "]" (or to the end).
  // Repeated calls cost no more than one pass over the text.
  std::size_t BytesBeforeBracket();
  // Skips a UTF-8 byte-order mark at the position.
  void SkipByteOrderMark();
  // Reads on as ReadToken would, for as long as the tokens are plain runs
  // (no punctuation, quote or comment) or ",": each run is handed to `take`.
  // A comment stops it as any other token does.
  // Stops before any other token, or at the end of the text. Long lists of
  // numbers are read this way without a call per token.
  template <class Take>
  void TakePlainTokens(Take take);

  // The first character of the next token past white space and commas,
  // '\0' at the end; nothing is read.
  char NextChar() const {
    const std::string_view data = text.View();
    std::size_t at = position;
    while (at < data.size() && (ClassOf(data[at]) == kWhite || data[at] == ',')) ++at;
    return at < data.size() ? data[at] : '\0';
  }

  std::string_view Token() const { return text.View().substr(tokenStart, tokenLength); }
  bool Is(std::string_view other) const { return Token() == other; }
  char FirstChar() const { return tokenLength == 0 ? '\0' : text.View()[tokenStart]; }

 private:
  bool SkipWhiteSpace();
  bool SkipWhiteSpaceAndComments();
  std::string_view ScanToken();
  void SetToken(std::string_view scanned);
  std::size_t QuotedEnd(std::size_t quote) const;
  void PassCheckpoint();
  void ReleaseBehind();
  void CountBracket(char c) {
    if (c == '{' || c == '[') ++openBrackets;
    if (c == '}' || c == ']') --openBrackets;
  }

  ModelText text;
  std::size_t position = 0;
  // The current token as a place in the text, so a stream that is moved
  // (a short text lives in the string's inline storage) keeps its token.
  std::size_t tokenStart = 0;
  std::size_t tokenLength = 0;
  static constexpr std::size_t kUnknown = std::string::npos;
  std::size_t nextBracket = kUnknown;  // a "]" at or after the position, or the size
  static constexpr std::size_t kNever = static_cast<std::size_t>(-1);
  std::size_t releaseAt = kNever;  // the position at which text behind is given back next
  std::size_t checkAt = kNever;    // the next checkpoint: releaseAt or a progress report
  std::atomic<std::size_t>* progress = nullptr;
  bool atEnd = false;
  bool open = false;
  long openBrackets = 0;
};

template <class Take>
void TokenStream::TakePlainTokens(Take take) {
  std::string_view data = text.View();
  std::size_t size = data.size();
  while (true) {
    std::size_t start = position;
    while (start < size && ClassOf(data[start]) == kWhite) ++start;
    position = start;
    if (start >= size) {
      if (text.WaitForMore(position)) {
        data = text.View();
        size = data.size();
        continue;
      }
      atEnd = true;
      return;
    }
    std::size_t end = start + 1;
    if (data[start] != ',') {
      if (ClassOf(data[start]) != kPlain) return;
      while (end < size && ClassOf(data[end]) == kPlain) ++end;
      if (end < size && ClassOf(data[end]) == kQuote) return;  // a quoted part joins the run
    }
    position = end;
    tokenStart = start;
    tokenLength = end - start;
    if (end >= size) {
      if (text.WaitForMore(end)) {
        data = text.View();
        size = data.size();
      } else {
        atEnd = true;
      }
    }
    if (end >= checkAt) PassCheckpoint();
    if (data[start] != ',') take(data.substr(start, end - start));
    if (atEnd) return;
  }
}

}  // namespace zov
