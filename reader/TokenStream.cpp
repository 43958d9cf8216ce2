/*
 * Implements the scanner declared in TokenStream.h. Each Open variant first closes the stream,
 * then installs its text; only the file, ModelText and TextSource variants arm the release
 * checkpoint, so texts given as strings keep every byte. ReadToken and its siblings skip white
 * space (waiting on a source at the end of what is made so far) and scan one token with ScanToken.
 * They record that token as an offset and a length, then pass a checkpoint once the position
 * reaches checkAt. The checkpoint gives back text behind the reader and publishes progress;
 * PeekToken restores the scanner state it touches.
 */
#include "reader/TokenStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zov {

bool TokenStream::Open(const std::string& file) {
  Close();
  ModelText read;
  if (!read.ReadFile(file)) return false;
  // Goes through the ModelText overload, so a file's text is given back behind the reader.
  OpenOwnedText(std::move(read));
  return true;
}

void TokenStream::OpenText(std::string_view given) {
  Close();
  // No release checkpoint is armed, since Close left releaseAt at kNever: the whole text stays.
  text.Assign(given);
  open = true;
}

void TokenStream::OpenSource(std::unique_ptr<TextSource> source) {
  Close();
  text.TakeSource(std::move(source));
  // The first release comes at 5 MiB, where everything before 4 MiB may go; each later one comes 4
  // MiB after the last.
  releaseAt = kTextReleaseStep + kTextKeptBehind;
  checkAt = releaseAt;
  open = true;
}

ModelText TokenStream::TakeText() {
  // The text is moved out before Close, so Close's Clear acts only on the moved-from member.
  ModelText taken = std::move(text);
  Close();
  return taken;
}

void TokenStream::OpenOwnedText(ModelText&& given) {
  Close();
  text = std::move(given);
  releaseAt = kTextReleaseStep + kTextKeptBehind;
  checkAt = releaseAt;
  open = true;
}

// Unlike the ModelText overload, this arms no release checkpoint, so every byte of the string is
// kept.
void TokenStream::OpenOwnedText(std::string&& given) {
  Close();
  text.Take(std::move(given));
  open = true;
}

void TokenStream::Close() {
  text.Clear();
  position = 0;
  nextBracket = kUnknown;
  // kNever at both checkpoints means no release and no progress report until an Open arms them.
  releaseAt = kNever;
  checkAt = kNever;
  progress = nullptr;
  tokenStart = 0;
  tokenLength = 0;
  atEnd = false;
  open = false;
  openBrackets = 0;
}

void TokenStream::WatchProgress(std::atomic<std::size_t>* bytesRead) {
  progress = bytesRead;
  // Stores the current position at once and brings checkAt down to the next progress step.
  PassCheckpoint();
}

void TokenStream::PassCheckpoint() {
  // The release runs first, so releaseAt is up to date when it is copied into checkAt.
  if (position >= releaseAt) ReleaseBehind();
  checkAt = releaseAt;
  if (progress == nullptr) return;
  progress->store(position, std::memory_order_relaxed);
  // checkAt is the nearer of the next release and the next report: at position 0 with releaseAt at
  // 5 MiB, the next check comes at 256 KiB.
  if (position + kProgressStep < checkAt) checkAt = position + kProgressStep;
}

// Gives back the text that lies well behind both the position and the
// current token's start.
void TokenStream::ReleaseBehind() {
  // A text that cannot give bytes back turns releasing off for the rest of the stream.
  if (!text.CanRelease()) {
    releaseAt = kNever;
    return;
  }
  // The nearer of the token's start and the position is kept, so the current token's view stays
  // readable; only what lies more than 1 MiB before it may go.
  const std::size_t kept = tokenStart < position ? tokenStart : position;
  if (kept > kTextKeptBehind) text.ReleaseBefore(kept - kTextKeptBehind);
  // At position 5 MiB with the token just behind it, bytes before about 4 MiB go, and the next
  // release is due at 9 MiB.
  releaseAt = position + kTextReleaseStep;
}

std::size_t TokenStream::BytesBeforeBracket() {
  const std::string_view data = text.View();
  // The cached bracket is searched for again only once the position has passed it, so a list read
  // piece by piece has its text scanned once.
  if (nextBracket == kUnknown || nextBracket < position) {
    const std::size_t found = data.find(']', position);
    // With no "]" ahead, the distance runs to the current end of the text.
    nextBracket = found == std::string_view::npos ? data.size() : found;
  }
  return nextBracket - position;
}

void TokenStream::SkipByteOrderMark() {
  const std::string_view data = text.View();
  if (data.compare(position, 3, "\xEF\xBB\xBF") == 0) position += 3;
}

// The end of the line that `from` stands in (its line break, or the end).
static std::size_t LineEnd(std::string_view data, std::size_t from) {
  const void* lineBreak = std::memchr(data.data() + from, '\n', data.size() - from);
  return lineBreak == nullptr ? data.size()
                              : static_cast<std::size_t>(static_cast<const char*>(lineBreak) - data.data());
}

bool TokenStream::SkipWhiteSpaceAndComments() {
  while (SkipWhiteSpace()) {
    const std::string_view data = text.View();
    // A comment is skipped up to its line break, which the next SkipWhiteSpace consumes; a comment
    // that ends the text leaves the loop when SkipWhiteSpace returns false.
    if (ClassOf(data[position]) != kComment) return true;
    position = LineEnd(data, position);
  }
  return false;
}

// A text still being made is waited for at its end: its maker publishes
// it only where a token and a quoted text are complete, so the end of what
// is made ends no token.
bool TokenStream::SkipWhiteSpace() {
  do {
    const std::string_view data = text.View();
    const std::size_t size = data.size();
    while (position < size && ClassOf(data[position]) == kWhite) ++position;
    if (position < size) return true;
  } while (text.WaitForMore(position));
  // Reached only when nothing but white space is left and no more text will come.
  atEnd = true;
  return false;
}

// The position after the closing quote of the string opened at `quote`.
std::size_t TokenStream::QuotedEnd(std::size_t quote) const {
  const std::string_view data = text.View();
  const std::size_t size = data.size();
  for (std::size_t i = quote + 1; i < size; ++i) {
    // A backslash takes the next character with it, so an escaped quote does not close the string.
    if (data[i] == '\\') {
      ++i;
    } else if (data[i] == '"') {
      return i + 1;
    }
  }
  // Unterminated: the string ends with its line.
  const std::size_t lineEnd = data.find('\n', quote);
  // The line break itself stays outside the string.
  return lineEnd == std::string_view::npos ? size : lineEnd;
}

// Consumes the token at the position (white space already skipped).
std::string_view TokenStream::ScanToken() {
  const std::string_view data = text.View();
  const std::size_t size = data.size();
  const std::size_t start = position;
  if (ClassOf(data[position]) == kPunctuation) {
    // Brackets are counted only here, so braces inside a quoted string or a comment never change
    // OpenBrackets.
    CountBracket(data[position]);
    ++position;
  } else if (ClassOf(data[position]) == kComment) {
    position = LineEnd(data, position);
  } else {
    while (position < size) {
      const CharClass kind = ClassOf(data[position]);
      if (kind == kPlain) {
        ++position;
      } else if (kind == kQuote) {
        // A quote inside a run joins the whole quoted string to the token, spaces and punctuation
        // included.
        position = QuotedEnd(position);
      } else {
        break;
      }
    }
  }
  // The indicator is set when the token reaches the last byte and no more text comes, so the
  // caller sees it along with this last token.
  if (position >= size && !text.WaitForMore(position)) atEnd = true;  // the scan reached the last byte
  return data.substr(start, position - start);
}

void TokenStream::SetToken(std::string_view scanned) {
  // Kept as an offset so Token() still finds the token after the text's storage moves.
  tokenStart = static_cast<std::size_t>(scanned.data() - text.View().data());
  tokenLength = scanned.size();
}

bool TokenStream::ReadToken() {
  if (!SkipWhiteSpaceAndComments()) return false;
  SetToken(ScanToken());
  // The checkpoint runs after SetToken, so ReleaseBehind sees the new token's start and keeps its
  // bytes.
  if (position >= checkAt) PassCheckpoint();
  return true;
}

bool TokenStream::ReadTokenOrComment() {
  // Only white space is skipped, so a "#" reaches ScanToken and becomes the token, running to its
  // line end.
  if (!SkipWhiteSpace()) return false;
  SetToken(ScanToken());
  if (position >= checkAt) PassCheckpoint();
  return true;
}

std::string TokenStream::ReadRawToken(std::size_t size) {
  if (!SkipWhiteSpaceAndComments()) return {};
  const std::string_view raw = ScanToken();
  // Neither the current token nor a checkpoint is touched; a size of npos keeps the whole token,
  // and a size of 0 gives an empty string.
  return std::string(raw.substr(0, size == 0 ? 0 : size - 1));
}

std::string_view TokenStream::PeekToken() {
  const std::size_t saved = position;
  const bool savedEnd = atEnd;
  const long savedBrackets = openBrackets;
  std::string_view next;
  if (SkipWhiteSpaceAndComments()) next = ScanToken();
  position = saved;
  atEnd = savedEnd;
  // ScanToken may count a bracket and set the end indicator; both are restored along with the
  // position, so only the returned view remains.
  openBrackets = savedBrackets;
  return next;
}

std::string TokenStream::ReadWord(std::size_t size) {
  if (!SkipWhiteSpace()) return {};
  const std::string_view data = text.View();
  const std::size_t start = position;
  while (position < data.size() && ClassOf(data[position]) != kWhite) ++position;
  if (position >= data.size() && !text.WaitForMore(position)) atEnd = true;
  return std::string(data.substr(start, std::min(position - start, size == 0 ? 0 : size - 1)));
}

void TokenStream::SkipRestOfLine() {
  const std::string_view data = text.View();
  position = LineEnd(data, position);
  // The line break is consumed; with none left, the position stays at the end and the indicator is
  // set.
  if (position < data.size()) {
    ++position;
  } else {
    atEnd = true;
  }
}

}  // namespace zov
