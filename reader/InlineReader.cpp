// Reader of Inline: the first local file its url names is read into a Group
// as the Inline's children. Urls are resolved against the directory of the
// file that holds the Inline; a "file:" url is a local path, any other
// scheme is reported as not found and never fetched. A file that includes
// itself, directly or through others, is refused; depth and count of the
// included files are bounded (reader/ReaderBudgets.h).
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/GroupingFields.h"
#include "reader/NodeReaders.h"
#include "reader/ReaderBudgets.h"
#include "support/MessageLog.h"

namespace fs = std::filesystem;

namespace zov {

namespace {

// The part of a url before ":" when it is a scheme (letters, digits, "+",
// "-", "."; at least two characters, so that a drive letter is no scheme).
std::string SchemeOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon < 2) return "";
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return "";
  }
  return url.substr(0, colon);
}

// The local path a url names, relative to the including file's directory;
// empty for urls that are not local files.
std::string LocalPath(const std::string& url, const std::string& includingFile) {
  std::string local = url;
  const std::string scheme = SchemeOf(url);
  if (scheme == "file") {
    local = url.substr(5);
    if (local.rfind("//", 0) == 0)
      local = local.substr(local.find('/', 2) == std::string::npos ? 2 : local.find('/', 2));
  } else if (!scheme.empty()) {
    return "";
  }
  // A "#fragment" names a place inside the file; the file is read whole.
  local = local.substr(0, local.find('#'));
  if (local.empty()) return "";
  const fs::path file(local);
  if (file.is_absolute()) return file.string();
  return (fs::path(includingFile).parent_path() / file).string();
}

void ReportNotFound(const std::vector<std::string>& urls) {
  FormatMessage("Inline: '%s' nicht gefunden (nur lokale Dateien werden gelesen).",
                urls.empty() ? "" : urls.front().c_str());
  LogMessageBuffer();
}

}  // namespace

Node* ReadInline(Model& model, const std::string& name, int level) {
  GroupNode* node = model.CreateNode<GroupNode>(name);
  std::vector<std::string> urls;
  {
    Model::BodyScope scope(model, node);
    ReadBody(model, nullptr, [&] {
      if (model.TokenIs("url")) urls = ReadTextList(model);
    });
  }
  Model::BodyScope scope(model, node);
  for (const std::string& url : urls) {
    const std::string file = LocalPath(url, model.CurrentFile());
    std::error_code code;
    if (file.empty() || !fs::is_regular_file(file, code)) continue;
    model.ReadIncludedFile(file, node, level);
    return node;
  }
  ReportNotFound(urls);
  return node;
}

bool Model::ReadIncludedFile(const std::string& file, GroupingNode* parent, int level) {
  std::error_code code;
  const std::string canonical = fs::weakly_canonical(file, code).string();
  const auto same = [&](const std::string& other) {
    return fs::weakly_canonical(other, code).string() == canonical;
  };
  if (same(path) || std::any_of(includeStack.begin(), includeStack.end(), same)) {
    FormatMessage("Inline: '%s' bindet sich selbst ein und wird nicht gelesen.", file.c_str());
    LogMessageBuffer();
    return false;
  }
  if (static_cast<int>(includeStack.size()) >= kMaxInlineDepth) {
    ReportBudgetOnce(kInlineDepthReported, "Inline: Verschachtelung tiefer als " +
                                               std::to_string(kMaxInlineDepth) + " Dateien: '" + file +
                                               "' nicht gelesen.");
    return false;
  }
  if (includedFiles >= kMaxInlineFiles) {
    ReportBudgetOnce(kInlineFilesReported, "Inline: mehr als " + std::to_string(kMaxInlineFiles) +
                                               " eingebundene Dateien: weitere nicht gelesen.");
    return false;
  }
  ++includedFiles;
  TokenStream including = std::move(stream);
  stream = TokenStream();
  bool read = false;
  if (!stream.Open(file)) {
    FormatMessage("Inline: '%s' nicht gefunden.", file.c_str());
    LogMessageBuffer();
  } else if (!CheckHeader()) {
    FormatMessage("Inline: unbekanntes Dateiformat: %s", file.c_str());
    LogMessageBuffer();
  } else {
    FormatMessage("Lade VRML 2.0 - Datei: '%s'", file.c_str());
    LogMessageBuffer();
    includeStack.push_back(file);
    ReadFileContent(*this, parent, level);
    includeStack.pop_back();
    read = true;
  }
  stream = std::move(including);
  return read;
}

}  // namespace zov
