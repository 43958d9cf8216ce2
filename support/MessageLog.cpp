#include "support/MessageLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace zov {

std::array<char, kMessageBufferSize> messageBuffer{};

namespace {

const char* const kLogFileName = "log.zov";
bool logCreated = false;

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

void FormatMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(messageBuffer.data(), messageBuffer.size(), format, args);
  va_end(args);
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
  // A log that was created but cannot be opened for appending is reported
  // like a failed creation: the user learns that messages are being lost.
  const bool written = logCreated ? WriteLog("a") : WriteLog("w");
  if (!written) {
    ConsoleMessage("Log-File could not created.");
    return;
  }
  logCreated = true;
}

void LogMessage(const char* text) {
  CopyToBuffer(text);
  LogMessageBuffer();
}

void ResetMessageLog() { logCreated = false; }

}  // namespace zov
