// Console and log-file messages.
//
// Every loading message of the program goes through one text buffer, the
// messageBuffer (one for each thread, as a model may be read on a thread of
// its own while the window reports keys): a caller either passes a finished
// text or formats its message into the buffer (FormatMessage) and then
// prints or logs it.
// The log file "log.zov" in the working directory is emptied by the first
// message logged in a run and appended to afterwards; nothing is added to the
// texts (no time stamp, no separator), except the line break LogLine puts
// before a text that does not begin with one.
#pragma once

#include <array>
#include <cstddef>

namespace zov {

// Room for a message that quotes a path of the system's full length.
constexpr std::size_t kMessageBufferSize = 8192;

// The text being reported; after a call it holds the last message handled
// on this thread.
extern thread_local std::array<char, kMessageBufferSize> messageBuffer;

// Formats into messageBuffer (printf-style). Longer texts are cut at 8191
// characters.
void FormatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes messageBuffer and a line break to the standard output and flushes.
void PrintMessage();
// Copies the text literally into messageBuffer, then PrintMessage.
void ConsoleMessage(const char* text);
// Appends messageBuffer to "log.zov" (creating or emptying it first in a
// run); messages of several threads are written one after the other.
void LogMessageBuffer();
// From now on every message logged is also written to the standard error
// stream, on a line of its own (zov-render --log).
void CopyLogToStandardError(bool on);
// Copies the text literally into messageBuffer, then LogMessageBuffer.
void LogMessage(const char* text);
// As LogMessageBuffer and LogMessage, but the text begins on a line of its
// own: after earlier messages a line break is put before it unless it
// begins with one; as the log's first message it starts without a break.
// zov's texts beyond the first viewer's are logged this way, so none runs
// on behind the load line or another message.
void LogLine();
void LogLine(const char* text);

// Forgets that the log was created in this run, so the next message empties
// the file again. Only tests use this.
void ResetMessageLog();

}  // namespace zov
