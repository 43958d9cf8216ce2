// A text that ends inside a node: a file cut short by a broken download or
// a full disk. The nodes read up to its end are drawn; one log line names
// the file and the nodes whose bodies it left open.
#include <string>
#include <string_view>

#include "reader/Model.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

// The open nodes named in the line, innermost first; the outer ones beyond
// these are left out.
constexpr std::size_t kCutNodesNamed = 4;
// A DEF name is quoted up to this length.
constexpr std::size_t kCutNameShown = 40;

std::string DescribeNode(std::string_view keyword, const std::string& name) {
  std::string text(keyword.substr(0, kCutNameShown));
  if (name.empty()) return text;
  text += " '" + name.substr(0, kCutNameShown) + (name.size() > kCutNameShown ? "...'" : "'");
  return text;
}

}  // namespace

void Model::RecordCutNode(std::string_view keyword, const std::string& name) {
  if (cutNodes.size() < kCutNodesNamed) {
    cutNodes.push_back(DescribeNode(keyword, name));
  } else if (cutNodes.size() == kCutNodesNamed) {
    cutNodes.emplace_back("...");
  }
}

// Nodes noted while a text that did end with its braces closed was read
// (a prototype's body, for one) are forgotten here without a line.
void Model::ReportCutText() {
  std::vector<std::string> open;
  open.swap(cutNodes);
  if (!stream.AtEnd() || stream.OpenBrackets() <= 0) return;
  if (open.empty()) {
    FormatMessage("Datei '%s' endet, bevor alle Klammern geschlossen sind: gezeichnet wird, was davor steht.",
                  CurrentFile().c_str());
  } else {
    std::string where = open.front();
    for (std::size_t i = 1; i < open.size(); ++i) where += " in " + open[i];
    FormatMessage("Datei '%s' endet mitten im Knoten %s: gezeichnet wird, was davor steht.", CurrentFile().c_str(),
                  where.c_str());
  }
  LogLine();
}

}  // namespace zov
