// The one way a model text is opened, for the model file, an Inline's file
// and an EXTERNPROTO's file alike: gzip told by content and expanded, a
// byte-order mark skipped, binary data refused, the header read, and every
// outcome reported with the messages of the one who opens it.
//
// The opener only says what the text is (TextFormat); the caller chooses
// the reader for it. Another encoding joins by a value of TextFormat, its
// rule in the header check (OpenModelText.cpp) and its "Lade ..." line; its
// callers then dispatch on it.
#pragma once

#include <string>

#include "reader/TokenStream.h"

namespace zov {

// Who opens the text; it chooses the messages.
enum class TextRole { kModel, kInline, kExternProto };

// What the header says the text is.
enum class TextFormat {
  kUnknown,  // no header this reader knows
  kVrml2,    // "#VRML V2.0 utf8"
  kVrml1,    // "#VRML V1.0 ascii" (or utf8)
  kX3d,      // "#X3D V3.x utf8" (or V4.x), and an X3D XML text translated to it
};

// The name the "Lade ..." line gives the format.
const char* FormatName(TextFormat format);

enum class OpenStatus {
  kNotFound,  // no such file, or it cannot be read
  kBinary,    // a damaged gzip stream or other binary data
  kTooLarge,  // a gzip stream that expands past its budget
  kOpened,    // the text is open; its format says whether it can be read
};

struct OpenedText {
  OpenStatus status = OpenStatus::kNotFound;
  TextFormat format = TextFormat::kUnknown;
  bool Readable() const { return status == OpenStatus::kOpened && format != TextFormat::kUnknown; }
};

// Opens the text at `path` into `stream` and reports the outcome: for the
// model file `path` is first looked up along the search path and holds the
// path found (or the bare name) on return. When the text is readable the
// stream stands after the header line and its "Lade ..." line is logged;
// otherwise the stream is closed. An X3D XML text is served as its
// translation into the classic encoding; the lines the translation logs are
// the stream's SourceMessages once it has been read.
OpenedText OpenModelText(TokenStream& stream, std::string& path, TextRole role);

}  // namespace zov
