#include "reader/OpenModelText.h"

#include <cctype>
#include <utility>

#include "reader/GzipText.h"
#include "reader/ReaderBudgets.h"
#include "reader/X3dXmlText.h"
#include "support/MessageLog.h"
#include "support/SearchPath.h"

namespace zov {

namespace {

constexpr std::size_t kHeaderWordSize = 50;  // header words are compared up to 49 characters
constexpr std::size_t kFirstLineLimit = 5;   // the binary test looks at this much of the first line

// The messages of each role; %s is the path. The model's "not found",
// "unknown format" and VRML 2.0 load lines are the first viewer's texts and
// run on in the log as they always did; every other begins a line of its own.
struct RoleMessages {
  const char* notFound;
  const char* binary;  // null: printed on the console as it stands
  const char* tooLarge;
  const char* unknownFormat;
  const char* x3dBinary;  // X3D's binary encoding, which is not read
  const char* loading;    // the format's name and the path; null: nothing is logged
  bool firstViewer;       // notFound, unknownFormat and the VRML 2.0 load line are the first viewer's
};

const RoleMessages& MessagesOf(TextRole role) {
  static const RoleMessages model{"Objektbeschreibung '%s' nicht gefunden.",
                                  nullptr,
                                  "Datei '%s' entpackt groesser als %llu MB. Abbruch.",
                                  "unbekanntes Dateiformat: %s",
                                  "X3D binaer (.x3db) wird nicht unterstuetzt: %s",
                                  "Lade %s - Datei: '%s'",
                                  true};
  static const RoleMessages inlined{"Inline: '%s' nicht gefunden.",
                                    "Inline: '%s' ist binaer und wird nicht gelesen.",
                                    "Inline: '%s' entpackt groesser als %llu MB: nicht gelesen.",
                                    "Inline: unbekanntes Dateiformat: %s",
                                    "Inline: X3D binaer (.x3db) wird nicht unterstuetzt: %s",
                                    "Lade %s - Datei: '%s'",
                                    false};
  static const RoleMessages externProto{"EXTERNPROTO: '%s' nicht gefunden oder kein VRML 2.0.",
                                        "EXTERNPROTO: '%s' ist binaer und wird nicht gelesen.",
                                        "EXTERNPROTO: '%s' entpackt groesser als %llu MB: nicht gelesen.",
                                        "EXTERNPROTO: '%s' nicht gefunden oder kein VRML 2.0.",
                                        "EXTERNPROTO: '%s' nicht gefunden oder kein VRML 2.0.",
                                        nullptr,
                                        false};
  switch (role) {
    case TextRole::kInline:
      return inlined;
    case TextRole::kExternProto:
      return externProto;
    case TextRole::kModel:
      break;
  }
  return model;
}

// Logs the message in the messageBuffer, as the first viewer did or on a
// line of its own.
void LogBuffer(bool firstViewerText) {
  if (firstViewerText) {
    LogMessageBuffer();
  } else {
    LogLine();
  }
}

void LogWithPath(const char* format, const std::string& path, bool firstViewerText = false) {
  FormatMessage(format, path.c_str());
  LogBuffer(firstViewerText);
}

// A gzip stream, whatever the file's name, is expanded and read as text.
OpenStatus Expand(TokenStream& stream) {
  if (!LooksGzipped(stream.Text())) return OpenStatus::kOpened;
  ModelText text;
  switch (Gunzip(stream.Text(), kMaxExpandedBytes, text)) {
    case GunzipResult::kText:
      stream.OpenOwnedText(std::move(text));
      return OpenStatus::kOpened;
    case GunzipResult::kTooLarge:
      return OpenStatus::kTooLarge;
    case GunzipResult::kDamaged:
      break;
  }
  return OpenStatus::kBinary;
}

// Other binary data: the third byte of the first line is 8 (as in a gzip
// stream's compression method).
bool LooksBinary(std::string_view text) {
  const std::string_view start = text.substr(0, kFirstLineLimit);
  const std::string_view line = start.substr(0, start.find('\n'));
  return line.size() >= 3 && line[2] == 8;
}

// The header: words are passed over up to one that is "#VRML", "VRML" or
// "#X3D"; the next two name the version and the encoding. The rest of its
// line is passed over.
TextFormat ReadHeader(TokenStream& stream) {
  stream.SkipByteOrderMark();
  std::string word;
  while (true) {
    word = stream.ReadWord(kHeaderWordSize);
    if (word == "#VRML" || word == "VRML" || word == "#X3D") break;
    if (stream.AtEnd()) return TextFormat::kUnknown;
  }
  const std::string version = stream.ReadWord(kHeaderWordSize);
  const std::string encoding = stream.ReadWord(kHeaderWordSize);
  stream.SkipRestOfLine();
  if (word == "#X3D") {
    const bool known = version.compare(0, 3, "V3.") == 0 || version.compare(0, 3, "V4.") == 0;
    return known && encoding == "utf8" ? TextFormat::kX3d : TextFormat::kUnknown;
  }
  if (version == "V2.0" && encoding == "utf8") return TextFormat::kVrml2;
  if (version == "V1.0" && (encoding == "ascii" || encoding == "utf8")) return TextFormat::kVrml1;
  return TextFormat::kUnknown;
}

// X3D's binary encoding: told by its name or its "$EXI" cookie.
bool IsX3dBinary(const std::string& path, std::string_view text) {
  std::string ending = path.size() >= 5 ? path.substr(path.size() - 5) : "";
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".x3db" || text.substr(0, 4) == "$EXI";
}

void ReportBinary(const RoleMessages& messages, const std::string& path) {
  if (messages.binary == nullptr) {
    ConsoleMessage("Datei ist binaer. Abbruch.");
  } else {
    LogWithPath(messages.binary, path);
  }
}

}  // namespace

const char* FormatName(TextFormat format) {
  switch (format) {
    case TextFormat::kVrml1:
      return "VRML 1.0";
    case TextFormat::kX3d:
      return "X3D";
    case TextFormat::kVrml2:
    case TextFormat::kUnknown:
      break;
  }
  return "VRML 2.0";
}

OpenedText OpenModelText(TokenStream& stream, std::string& path, TextRole role) {
  const RoleMessages& messages = MessagesOf(role);
  OpenedText opened;
  const bool found = role == TextRole::kModel ? FindFile(path, "r") : true;
  if (!found || !stream.Open(path)) {
    LogWithPath(messages.notFound, path, messages.firstViewer);
    return opened;
  }
  opened.status = Expand(stream);
  if (opened.status == OpenStatus::kOpened && LooksBinary(stream.Text())) opened.status = OpenStatus::kBinary;
  if (opened.status == OpenStatus::kBinary) ReportBinary(messages, path);
  if (opened.status == OpenStatus::kTooLarge) {
    FormatMessage(messages.tooLarge, path.c_str(), static_cast<unsigned long long>(kMaxExpandedBytes >> 20));
    LogLine();
  }
  if (opened.status != OpenStatus::kOpened) {
    stream.Close();
    return opened;
  }
  const bool x3dBinary = IsX3dBinary(path, stream.Text());
  TranslateXmlText(stream);
  opened.format = ReadHeader(stream);
  if (opened.format == TextFormat::kUnknown) {
    if (x3dBinary) {
      LogWithPath(messages.x3dBinary, path);
    } else {
      LogWithPath(messages.unknownFormat, path, messages.firstViewer);
    }
    stream.Close();
  } else if (messages.loading != nullptr) {
    FormatMessage(messages.loading, FormatName(opened.format), path.c_str());
    LogBuffer(messages.firstViewer && opened.format == TextFormat::kVrml2);
  }
  return opened;
}

}  // namespace zov
