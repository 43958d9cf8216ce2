// Readers of PROTO and EXTERNPROTO definitions (reader/ProtoTable.h).
//
// A PROTO's interface and body are read token by token: defaults and body
// are kept as text (tokens one space apart, comments left out), and the
// places where the body says "field IS name" are noted, except inside PROTO
// definitions nested in the body, whose IS name their own fields. An
// EXTERNPROTO takes the definition from the first local file of its url
// that has it; each such file is read once per model, and only for its
// PROTO and EXTERNPROTO statements.
#include <filesystem>
#include <system_error>

#include "reader/FieldValues.h"
#include "reader/IncludedFiles.h"
#include "reader/LocalUrl.h"
#include "reader/Model.h"
#include "reader/NodeReaders.h"
#include "reader/OpenModelText.h"
#include "reader/ProtoTable.h"
#include "reader/ProtoText.h"
#include "reader/ReaderBudgets.h"
#include "support/MessageLog.h"

namespace fs = std::filesystem;

namespace zov {

namespace {

void Report(const std::string& text) {
  FormatMessage("%s", text.c_str());
  LogLine();
}

bool HasValue(std::string_view kind) {
  return kind == "field" || kind == "exposedField" || kind == "initializeOnly" || kind == "inputOutput";
}

// Reads "[ interface ]" after the name; false when the text is no interface.
bool ReadInterface(Model& model, ProtoDefinition& definition, bool withDefaults) {
  model.ReadToken();
  if (!model.TokenIs("[")) return false;
  while (model.Stream().ReadToken()) {
    if (model.TokenIs("]")) return true;
    ProtoField field;
    field.hasValue = HasValue(model.Stream().Token());
    model.ReadToken();
    field.type = std::string(model.Stream().Token());
    field.holdsNodes = field.type == "SFNode" || field.type == "MFNode";
    model.ReadToken();
    field.name = std::string(model.Stream().Token());
    if (withDefaults && field.hasValue) CaptureValueText(model, field.type, field.value, field.words);
    definition.fieldIndex.emplace(field.name, static_cast<int>(definition.fields.size()));
    definition.fields.push_back(std::move(field));
  }
  return false;
}

// Follows the PROTO definitions nested in a body, whose IS are their own.
class NestedDefinitions {
 public:
  // Call with every token of the body and the bracket and brace depth
  // after it; true while the token belongs to a nested definition.
  bool Inside(std::string_view token, int depth) {
    if (blocksLeft == 0) {
      if (token != "PROTO") return false;
      base = depth;
      blocksLeft = 2;  // its interface and its body
      return true;
    }
    if (depth > base) opened = true;
    if (opened && depth == base) {
      opened = false;
      --blocksLeft;
    }
    return true;
  }

 private:
  int base = 0;
  int blocksLeft = 0;
  bool opened = false;
};

// Reads "{ body }" (the "{" is the next token) into the definition.
bool ReadBodyText(Model& model, ProtoDefinition& definition) {
  model.ReadToken();
  if (!model.TokenIs("{")) return false;
  int depth = 0;
  NestedDefinitions nested;
  std::size_t previousStart = 0;
  std::string& body = definition.body;
  while (model.Stream().ReadToken()) {
    const std::string_view token = model.Stream().Token();
    const char first = token.empty() ? '\0' : token[0];
    if (token.size() == 1 && (first == '{' || first == '[')) ++depth;
    if (token.size() == 1 && (first == '}' || first == ']')) {
      if (depth == 0 && first == '}') return true;
      --depth;
    }
    const bool inNested = nested.Inside(token, depth);
    const std::size_t start = body.empty() ? 0 : body.size() + 1;
    AppendToken(body, token);
    ++definition.bodyWords;
    if (token == "IS" && !inNested && definition.bodyWords > 1) {
      IsSite site;
      site.fieldStart = previousStart;
      site.isStart = start;
      model.ReadToken();
      AppendToken(body, model.Stream().Token());
      ++definition.bodyWords;
      site.end = body.size();
      site.field = definition.FieldIndex(model.Stream().Token());
      definition.sites.push_back(site);
      previousStart = body.size() + 1;  // where the next token will start
      continue;
    }
    previousStart = start;
  }
  return false;  // the text ended inside the body
}

// Reads a PROTO statement (the keyword is the current token) and defines it
// in the current scope once it is read whole.
Definition ReadProtoDefinition(Model& model) {
  auto definition = std::make_shared<ProtoDefinition>();
  model.ReadToken();
  definition->name = std::string(model.Stream().Token());
  if (!ReadInterface(model, *definition, true) || !ReadBodyText(model, *definition)) return nullptr;
  definition->scope = &model.CurrentProtoScope();
  model.CurrentProtoScope().protos[definition->name] = definition;
  return definition;
}

}  // namespace

ProtoTable& Model::Protos() {
  if (!protos) protos = std::make_shared<ProtoTable>();
  return *protos;
}

Node* ReadProto(Model& model, const std::string&, int) {
  ReadProtoDefinition(model);
  return nullptr;
}

bool ReadBodyStatement(Model& model) {
  if (model.TokenIs("PROTO")) {
    ReadProto(model, "", 0);
  } else if (model.TokenIs("EXTERNPROTO")) {
    ReadExternProto(model, "", 0);
  } else if (model.TokenIs("ROUTE")) {
    ReadRoute(model, "", 0);
  } else {
    return false;
  }
  return true;
}

namespace {

// Reads the PROTO and EXTERNPROTO statements at the top level of an
// EXTERNPROTO's file into its scope; everything else is passed over.
void ReadLibrary(Model& model, ExternFile& library) {
  Model::Scope scope(model, library.scope);
  int depth = 0;
  while (model.Stream().ReadToken()) {
    if (depth == 0 && model.TokenIs("PROTO")) {
      Definition definition = ReadProtoDefinition(model);
      if (library.first == nullptr) library.first = definition;
    } else if (depth == 0 && model.TokenIs("EXTERNPROTO")) {
      ReadExternProto(model, "", 0);
    } else if (model.TokenIs("{") || model.TokenIs("[")) {
      ++depth;
    } else if ((model.TokenIs("}") || model.TokenIs("]")) && depth > 0) {
      --depth;
    }
  }
}

// The file's definitions, read on the first call; null when the file
// includes itself or a budget refuses it.
const ExternFile* Library(Model& model, const std::string& file) {
  ProtoTable& table = model.Protos();
  std::error_code code;
  const std::string canonical = fs::weakly_canonical(file, code).string();
  const auto known = table.externFiles.find(canonical);
  if (known != table.externFiles.end()) {
    if (!known->second.reading) return &known->second;
    Report("EXTERNPROTO: '" + file + "' bindet sich selbst ein und wird nicht gelesen.");
    return nullptr;
  }
  if (static_cast<int>(table.externStack.size()) >= kMaxExternProtoDepth) {
    model.ReportBudgetOnce(kExternProtoDepthReported, "EXTERNPROTO: Verschachtelung tiefer als " +
                                                                 std::to_string(kMaxExternProtoDepth) +
                                                                 " Dateien: '" + file + "' nicht gelesen.");
    return nullptr;
  }
  if (!model.Included().MayReadAnother(model)) return nullptr;
  ExternFile& library = table.externFiles[canonical];
  library.scope = table.NewFileScope();
  table.externStack.push_back(canonical);
  TokenStream resumed = std::move(model.Stream());
  model.Stream() = TokenStream();
  std::string opened = file;
  const OpenedText text = OpenModelText(model.Stream(), opened, TextRole::kExternProto);
  if (text.format == TextFormat::kVrml1) {
    // VRML 1.0 has no prototypes.
    Report("EXTERNPROTO: '" + file + "' nicht gefunden oder kein VRML 2.0.");
  } else if (text.Readable()) {
    model.Account().AddText(canonical, model.Stream().Text().size());
    ReadLibrary(model, library);
    model.Included().Count(model.Stream());
    for (const std::string& message : model.Stream().SourceMessages()) Report(message);
  }
  model.Stream() = std::move(resumed);
  table.externStack.pop_back();
  library.reading = false;
  return &library;
}

}  // namespace

Node* ReadExternProto(Model& model, const std::string&, int) {
  ProtoDefinition declared;
  model.ReadToken();
  declared.name = std::string(model.Stream().Token());
  if (!ReadInterface(model, declared, false)) return nullptr;
  for (const std::string& url : ReadTextList(model)) {
    const std::string file = LocalPath(url, model.CurrentFile());
    std::error_code code;
    if (file.empty() || !fs::is_regular_file(file, code)) continue;
    const ExternFile* library = Library(model, file);
    if (library == nullptr) continue;
    const std::string wanted = Fragment(url);
    const auto named = library->scope->protos.find(wanted);
    Definition found = wanted.empty() ? library->first
                                      : (named == library->scope->protos.end() ? nullptr : named->second);
    if (found != nullptr) {
      model.CurrentProtoScope().protos[declared.name] = found;
      return nullptr;
    }
  }
  Report("EXTERNPROTO '" + declared.name + "': keine lesbare lokale Datei gefunden.");
  return nullptr;
}

}  // namespace zov
