#include "support/MessageLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace zov {

thread_local std::array<char, kMessageBufferSize> messageBuffer{};

namespace {

const char* const kLogFileName = "log.zov";
bool logCreated = false;
std::mutex logFile;  // guards logCreated and the writing of the file
bool copyToStandardError = false;

// The message without the line breaks that start it, and one at its end.
void CopyToStandardError() {
  const char* text = messageBuffer.data();
  while (*text == '\n') ++text;
  std::fprintf(stderr, "%s\n", text);
}

void CopyToBuffer(const char* text) {
  std::snprintf(messageBuffer.data(), messageBuffer.size(), "%s", text);
}

// Writes the buffer to the log file opened with the given mode; false when
// the file could not be opened.
bool WriteLog(const char* mode) {
  std::FILE* file = std::fopen(kLogFileName, mode);
  if (file == nullptr) return false;
  std::fprintf(file, "%s", messageBuffer.data());
  std::fclose(file);
  return true;
}

}  // namespace

namespace {

// The length of the valid UTF-8 sequence at `p` (1 to 4), or 0.
int SequenceLength(const unsigned char* p) {
  const unsigned char c = p[0];
  int length = 0;
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) length = 2;
  if (c >= 0xe0 && c <= 0xef) length = 3;
  if (c >= 0xf0 && c <= 0xf4) length = 4;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xc0) != 0x80) return 0;
  }
  return length;
}

// Appends the text with every control character (C0, DEL and the C1 range
// that terminals read as escape sequences) and every byte that is not UTF-8
// written as \xNN, so a file name cannot move the cursor, recolour or clear
// the console, or break a line of log.zov.
void AppendEscaped(std::string& out, const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    const int length = SequenceLength(p);
    const bool control = length == 1 ? (*p < 0x20 || *p == 0x7f) : (length == 2 && p[0] == 0xc2 && p[1] < 0xa0);
    if (length == 0 || control) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", *p);
      out += code;
      ++p;
      continue;
    }
    out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
    p += length;
  }
}

// Formats one conversion `directive` (from '%' to its conversion character)
// with the next argument; the text of a %s is escaped first.
void AppendConversion(std::string& out, std::string directive, va_list& args) {
  char piece[512];
  const char conversion = directive.back();
  const bool longDouble = directive.find('L') != std::string::npos;
  const bool longLong = directive.find("ll") != std::string::npos;
  const bool sized = directive.find_first_of("zjt") != std::string::npos;
  const bool isLong = !longLong && directive.find('l') != std::string::npos;
  switch (conversion) {
    case 's': {
      const char* text = va_arg(args, const char*);
      std::string escaped;
      AppendEscaped(escaped, text != nullptr ? text : "(null)");
      std::vector<char> wide(escaped.size() + 512);
      std::snprintf(wide.data(), wide.size(), directive.c_str(), escaped.c_str());
      out += wide.data();
      return;
    }
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
      if (longDouble) {
        std::snprintf(piece, sizeof piece, directive.c_str(), va_arg(args, long double));
      } else {
        std::snprintf(piece, sizeof piece, directive.c_str(), va_arg(args, double));
      }
      break;
    case 'p':
      std::snprintf(piece, sizeof piece, directive.c_str(), va_arg(args, void*));
      break;
    case '%':
      piece[0] = '%';
      piece[1] = 0;
      break;
    default:  // the integer conversions
      if (longLong) {
        std::snprintf(piece, sizeof piece, directive.c_str(), va_arg(args, long long));
      } else if (sized) {
        std::snprintf(piece, sizeof piece, directive.c_str(), va_arg(args, std::size_t));
      } else if (isLong) {
        std::snprintf(piece, sizeof piece, directive.c_str(), va_arg(args, long));
      } else {
        std::snprintf(piece, sizeof piece, directive.c_str(), va_arg(args, int));
      }
  }
  out += piece;
}

// Writes the buffer to the log, creating it on the first message of the
// run. A log that was created but cannot be opened for appending is reported
// like a failed creation: the user learns that messages are being lost.
// The caller holds the lock.
void WriteBuffer() {
  if (copyToStandardError) CopyToStandardError();
  const bool written = logCreated ? WriteLog("a") : WriteLog("w");
  if (!written) {
    ConsoleMessage("Log-File could not created.");
    return;
  }
  logCreated = true;
}

// Makes the buffer's text begin on a line of its own: after earlier
// messages with one line break before it, at the start of the log with
// none. A text that fills the buffer loses its last character to the break.
// The caller holds the lock.
void StartOwnLine() {
  char* text = messageBuffer.data();
  if (!logCreated) {
    const std::size_t breaks = std::strspn(text, "\n");
    std::memmove(text, text + breaks, std::strlen(text + breaks) + 1);
  } else if (text[0] != '\n') {
    std::memmove(text + 1, text, messageBuffer.size() - 2);
    text[0] = '\n';
    messageBuffer.back() = '\0';
  }
}

}  // namespace

// The texts a message quotes (file names, node names, urls) come from files
// and are escaped; the message's own line breaks and tabs stay.
void FormatMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out;
  for (const char* f = format; *f != 0; ++f) {
    if (*f != '%') {
      out += *f;
      continue;
    }
    const char* end = f + 1;
    while (*end != 0 && std::strchr("diouxXeEfFgGaAcsp%", *end) == nullptr) ++end;
    if (*end == 0) break;
    AppendConversion(out, std::string(f, end + 1), args);
    f = end;
  }
  va_end(args);
  CopyToBuffer(out.c_str());
}

void PrintMessage() {
  std::printf("%s\n", messageBuffer.data());
  std::fflush(stdout);
}

void ConsoleMessage(const char* text) {
  CopyToBuffer(text);
  PrintMessage();
}

void LogMessageBuffer() {
  const std::lock_guard<std::mutex> lock(logFile);
  WriteBuffer();
}

void CopyLogToStandardError(bool on) { copyToStandardError = on; }

void LogMessage(const char* text) {
  CopyToBuffer(text);
  LogMessageBuffer();
}

void LogLine() {
  const std::lock_guard<std::mutex> lock(logFile);
  StartOwnLine();
  WriteBuffer();
}

void LogLine(const char* text) {
  CopyToBuffer(text);
  LogLine();
}

void ResetMessageLog() {
  const std::lock_guard<std::mutex> lock(logFile);
  logCreated = false;
}

}  // namespace zov
