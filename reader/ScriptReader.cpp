// Reader of Script: the declarations of its interface (field, eventIn,
// eventOut), url, directOutput and mustEvaluate, and the code its url
// names: a javascript: or vrmlscript: text, or a local .js file next to the
// model. Java classes and urls of other schemes are reported and passed
// over; nothing is fetched.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "reader/BodyLoop.h"
#include "reader/FieldValueReader.h"
#include "reader/LocalUrl.h"
#include "reader/NodeReaders.h"
#include "reader/ReaderBudgets.h"
#include "scene/runtime/ScriptNode.h"
#include "scene/runtime/World.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
  const std::size_t n = std::char_traits<char>::length(prefix);
  if (text.size() < n) return false;
  return std::equal(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), prefix,
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool EndsWith(const std::string& text, const char* suffix) {
  const std::size_t n = std::char_traits<char>::length(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

void Report(const ScriptNode& node, const std::string& text) {
  FormatMessage("Script '%s': %s", node.name.c_str(), text.c_str());
  LogLine();
}

// The text of a local file, at most kMaxScriptSourceBytes of it.
bool ReadLocalFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (text.size() > kMaxScriptSourceBytes) text.resize(kMaxScriptSourceBytes);
  return true;
}

// The first url that gives ECMAScript code.
void ChooseSource(Model& model, ScriptNode& node, const std::vector<std::string>& urls) {
  for (const std::string& url : urls) {
    for (const char* scheme : {"javascript:", "vrmlscript:", "ecmascript:"}) {
      if (StartsWith(url, scheme)) {
        node.source = url.substr(std::char_traits<char>::length(scheme));
        return;
      }
    }
    if (EndsWith(url, ".class") || StartsWith(url, "java:")) {
      Report(node, "Java wird nicht ausgefuehrt: '" + url + "' uebergangen.");
      continue;
    }
    const std::string path = LocalPath(url, model.CurrentFile());
    if (path.empty()) {
      Report(node, "'" + url + "' wird nicht geladen (nur lokale Dateien).");
    } else if (ReadLocalFile(path, node.source)) {
      return;
    } else {
      Report(node, "'" + url + "' nicht gefunden.");
    }
  }
}

bool ReadDeclaration(Model& model, ScriptNode& node, int level) {
  FieldAccess access;
  // X3D names the same kinds initializeOnly, inputOnly, outputOnly and
  // inputOutput.
  if (model.TokenIs("field") || model.TokenIs("initializeOnly")) {
    access = FieldAccess::kField;
  } else if (model.TokenIs("eventIn") || model.TokenIs("inputOnly")) {
    access = FieldAccess::kEventIn;
  } else if (model.TokenIs("eventOut") || model.TokenIs("outputOnly")) {
    access = FieldAccess::kEventOut;
  } else if (model.TokenIs("exposedField") || model.TokenIs("inputOutput")) {
    access = FieldAccess::kExposedField;
  } else {
    return false;
  }
  model.ReadToken();
  const FieldType type = ParseFieldType(model.Stream().Token());
  model.ReadToken();
  const std::string fieldName(model.Stream().Token());
  FieldValue value = FieldValue::Default(type);
  const bool hasValue = access == FieldAccess::kField || access == FieldAccess::kExposedField;
  if (hasValue && type != FieldType::kNone) value = ReadFieldValue(model, type, level);
  node.Declare(access, type, fieldName, std::move(value));
  return true;
}

}  // namespace

Node* ReadScript(Model& model, const std::string& name, int level) {
  ScriptNode* node = model.CreateNode<ScriptNode>(name, model.Runtime());
  {
    Model::BodyScope scope(model, node);
    ReadBody(model, nullptr, [&] {
      if (ReadDeclaration(model, *node, level)) return;
      const int field = node->Fields().FindField(model.Stream().Token());
      if (field >= 0) node->StoreField(field, ReadFieldValue(model, node->Fields().At(field).type, level));
    });
  }
  ChooseSource(model, *node, node->Urls());
  model.Runtime().AddRuntimeNode(*node);
  return node;
}

}  // namespace zov
