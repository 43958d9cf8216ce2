// Reader of Inline: the first local file its url names is read into a Group
// as the Inline's children. Urls are resolved against the directory of the
// file that holds the Inline; a "file:" url is a local path, any other
// scheme is reported as not found and never fetched. Each file is read once
// per model: another Inline that names it shares the nodes read (as USE
// does). A file that includes itself, directly or through others, is
// refused; depth, count and text of the included files are bounded
// (reader/ReaderBudgets.h, reader/IncludedFiles.h).
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/GroupingFields.h"
#include "reader/IncludedFiles.h"
#include "reader/LocalUrl.h"
#include "reader/NodeReaders.h"
#include "reader/OpenModelText.h"
#include "reader/ProtoTable.h"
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
  LogLine();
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
  const auto known = included->inlined.find(canonical);
  const bool reading = known != included->inlined.end() && known->second.reading;
  if (reading || fs::weakly_canonical(path, code).string() == canonical) {
    FormatMessage("Inline: '%s' bindet sich selbst ein und wird nicht gelesen.", file.c_str());
    LogLine();
    return false;
  }
  if (known != included->inlined.end()) {
    for (Node* root : known->second.roots) PlaceInList(*this, parent, root, true, level);
    return true;
  }
  if (static_cast<int>(includeStack.size()) >= kMaxInlineDepth) {
    ReportBudgetOnce(kInlineDepthReported, "Inline: Verschachtelung tiefer als " +
                                               std::to_string(kMaxInlineDepth) + " Dateien: '" + file +
                                               "' nicht gelesen.");
    return false;
  }
  if (!included->MayReadAnother(*this)) return false;
  IncludedFiles::InlinedFile& entry = included->inlined[canonical];
  TokenStream including = std::move(stream);
  stream = TokenStream();
  std::string opened = file;
  const OpenedText text = OpenModelText(stream, opened, TextRole::kInline);
  const bool read = text.Readable();
  if (read) {
    // The file is a scope of its own: it sees no DEF or PROTO name, and no
    // prototype field, of the file that includes it.
    Scope scope(*this, Protos().NewFileScope());
    Protos().frames.push_back(nullptr);
    includeStack.push_back(file);
    account.AddText(canonical, stream.Text().size());
    ReadContent(text.format, parent, level);
    includeStack.pop_back();
    Protos().frames.pop_back();
    included->Count(stream);
    entry.roots.assign(parent->children.begin(), parent->children.end());
  }
  entry.reading = false;
  stream = std::move(including);
  return read;
}

}  // namespace zov
