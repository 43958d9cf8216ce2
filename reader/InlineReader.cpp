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
#include "reader/LocalUrl.h"
#include "reader/NodeReaders.h"
#include "reader/OpenModelText.h"
#include "reader/ReaderBudgets.h"
#include "support/MessageLog.h"

namespace fs = std::filesystem;

namespace zov {

namespace {

void ReportNotFound(const std::vector<std::string>& urls, const std::string& includingFile) {
  const std::string first = urls.empty() ? "" : urls.front();
  const bool remote = !first.empty() && LocalPath(first, includingFile).empty();
  FormatMessage("Inline: '%s' nicht gefunden%s", first.c_str(),
                remote ? " (nur lokale Dateien werden gelesen)." : ".");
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
    NoteHeight(model, node);
    return node;
  }
  ReportNotFound(urls, model.CurrentFile());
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
  std::string opened = file;
  const bool read = OpenModelText(stream, opened, TextRole::kInline).Readable();
  if (read) {
    includeStack.push_back(file);
    account.AddText(canonical, stream.Text().size());
    ReadFileContent(*this, parent, level);
    includeStack.pop_back();
  }
  stream = std::move(including);
  return read;
}

}  // namespace zov
