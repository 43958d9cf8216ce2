// Readers of PROTO and EXTERNPROTO definitions and of prototype instances.
//
// A definition is kept as pieces of text (PieceReader.h). An instance reads
// its field values as pieces, makes its body's text with every "field IS
// name" replaced by the value (or the default), and reads that text with the
// node readers in place of the instance: the body's first node, in the role
// of the field the instance stands in, is the instance. Recursion and size
// of the expansion are bounded (reader/ReaderBudgets.h).
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "reader/BodyLoop.h"
#include "reader/LocalUrl.h"
#include "reader/NodeReaders.h"
#include "reader/OpenModelText.h"
#include "reader/PieceReader.h"
#include "reader/ProtoTable.h"
#include "reader/ReaderBudgets.h"
#include "support/MessageLog.h"

namespace fs = std::filesystem;

namespace zov {

namespace {

using Definition = std::shared_ptr<ProtoDefinition>;

// Reads "Name [ interface ]" and, for a PROTO, "{ body }"; the keyword is
// the current token. Null when the text is not a definition.
Definition ReadDefinition(PieceReader& pieces, bool isProto) {
  auto definition = std::make_shared<ProtoDefinition>();
  definition->name = pieces.Next();
  if (pieces.Next() != "[") return nullptr;
  for (std::string piece = pieces.Next(); piece != "]"; piece = pieces.Next()) {
    if (piece.empty()) return nullptr;
    ProtoField field;
    field.hasValue = piece == "field" || piece == "exposedField";
    field.type = pieces.Next();
    field.name = pieces.Next();
    if (isProto && field.hasValue) field.value = pieces.Value(field.type, pieces.Next());
    definition->fields.push_back(std::move(field));
  }
  if (!isProto) return definition;
  if (pieces.Next() != "{") return nullptr;
  pieces.Balanced("{", definition->body);
  if (!definition->body.empty()) definition->body.pop_back();  // the closing brace
  return definition;
}

// The texts of an EXTERNPROTO's url: one quoted text or a bracketed list.
std::vector<std::string> ReadUrls(PieceReader& pieces) {
  std::vector<std::string> urls;
  std::string piece = pieces.Next();
  const bool list = piece == "[";
  if (list) piece = pieces.Next();
  while (!piece.empty() && piece != "]") {
    std::string text = piece;
    while (pieces.InText()) {
      const std::string more = pieces.Next();
      if (more.empty()) break;
      text += " " + more;
    }
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
      urls.push_back(text.substr(1, text.size() - 2));
    if (!list) break;
    piece = pieces.Next();
  }
  return urls;
}

// Copies a nested PROTO definition verbatim: its IS refer to its own fields.
std::size_t CopyDefinition(const Pieces& body, std::size_t i, Pieces& out) {
  out.push_back(body[i++]);                       // PROTO
  if (i < body.size()) out.push_back(body[i++]);  // its name
  for (int part = 0; part < 2 && i < body.size(); ++part) {
    int depth = 0;
    do {
      const std::string& p = body[i];
      if (p == "[" || p == "{") ++depth;
      if (p == "]" || p == "}") --depth;
      out.push_back(body[i++]);
    } while (depth > 0 && i < body.size());
  }
  return i;
}

// The body's pieces with every "field IS name" replaced by the value.
Pieces Expand(const ProtoDefinition& definition, const std::map<std::string, Pieces>& values) {
  const Pieces& body = definition.body;
  Pieces out;
  for (std::size_t i = 0; i < body.size();) {
    if (body[i] == "PROTO") {
      i = CopyDefinition(body, i, out);
      continue;
    }
    if (i + 2 < body.size() && body[i + 1] == "IS") {
      const ProtoField* field = definition.Field(body[i + 2]);
      if (field != nullptr && field->hasValue) {
        const auto given = values.find(field->name);
        const Pieces& value = given != values.end() ? given->second : field->value;
        out.push_back(body[i]);
        out.insert(out.end(), value.begin(), value.end());
      }
      i += 3;
      continue;
    }
    out.push_back(body[i++]);
  }
  return out;
}

std::string Join(const Pieces& pieces) {
  std::string text;
  for (const std::string& p : pieces) {
    text += p;
    text += ' ';
  }
  return text;
}

void Report(const std::string& text) {
  FormatMessage("%s", text.c_str());
  LogMessageBuffer();
}

// Reads the statements of an instance's text: definitions, then the first
// node, which becomes the instance (named by the instance's DEF, if any).
Node* ReadInstanceText(Model& model, const std::string& name, NodeRole role, int level) {
  std::string nameBuffer;
  while (!model.AtEnd()) {
    if (!model.Stream().ReadToken()) break;
    if (model.TokenIs("PROTO") || model.TokenIs("EXTERNPROTO")) {
      (model.TokenIs("PROTO") ? ReadProto : ReadExternProto)(model, "", level);
      continue;
    }
    nameBuffer.clear();
    const NodeValue value = TakeNodeValue(model, nameBuffer);
    if (value.isUse) return nullptr;
    if (!name.empty()) nameBuffer = name;
    return ReadNodeAt(model, nameBuffer, role, level);
  }
  return nullptr;
}

// Serves `text` as the model's tokens while `read` runs, then resumes the
// tokens that were being read.
template <class Read>
auto WithText(Model& model, std::string text, Read read) {
  TokenStream resumed = std::move(model.Stream());
  model.Stream() = TokenStream();
  model.Stream().OpenText(text);
  auto result = read();
  model.Stream() = std::move(resumed);
  return result;
}

// The checks before an instance is made; false, with a log line, when one
// refuses it.
bool MayInstantiate(Model& model, const std::string& protoName, long pieces) {
  ProtoTable& table = model.Protos();
  if (std::find(table.expanding.begin(), table.expanding.end(), protoName) != table.expanding.end()) {
    Report("PROTO '" + protoName + "' erzeugt sich selbst: Instanz nicht erzeugt.");
    return false;
  }
  if (static_cast<int>(table.expanding.size()) >= kMaxProtoDepth) {
    model.ReportBudgetOnce(kProtoDepthReported, "PROTO: Verschachtelung tiefer als " +
                                                           std::to_string(kMaxProtoDepth) + " Instanzen: '" +
                                                           protoName + "' nicht erzeugt.");
    return false;
  }
  if (table.instances >= kMaxProtoInstances) {
    model.ReportBudgetOnce(
        kProtoInstancesReported,
        "PROTO: mehr als " + std::to_string(kMaxProtoInstances) + " Instanzen: weitere nicht erzeugt.");
    return false;
  }
  if (table.expandedPieces + pieces > kMaxProtoPieces) {
    model.ReportBudgetOnce(kProtoSizeReported, "PROTO: Erweiterung groesser als " +
                                                          std::to_string(kMaxProtoPieces) +
                                                          " Woerter: weitere Instanzen nicht erzeugt.");
    return false;
  }
  return true;
}

// Reads the PROTO definitions at the top level of an EXTERNPROTO's file
// (they join the model's table) and returns the one `wanted` names, or the
// first without a name.
std::shared_ptr<const ProtoDefinition> ReadExternalFile(Model& model, const std::string& file,
                                                        const std::string& wanted) {
  ProtoTable& table = model.Protos();
  std::error_code code;
  const std::string canonical = fs::weakly_canonical(file, code).string();
  if (std::find(table.externFiles.begin(), table.externFiles.end(), canonical) != table.externFiles.end()) {
    Report("EXTERNPROTO: '" + file + "' bindet sich selbst ein und wird nicht gelesen.");
    return nullptr;
  }
  if (static_cast<int>(table.externFiles.size()) >= kMaxExternProtoDepth) {
    model.ReportBudgetOnce(kExternProtoDepthReported, "EXTERNPROTO: Verschachtelung tiefer als " +
                                                                 std::to_string(kMaxExternProtoDepth) +
                                                                 " Dateien: '" + file + "' nicht gelesen.");
    return nullptr;
  }
  TokenStream resumed = std::move(model.Stream());
  model.Stream() = TokenStream();
  std::shared_ptr<const ProtoDefinition> chosen;
  std::string opened = file;
  if (OpenModelText(model.Stream(), opened, TextRole::kExternProto).Readable()) {
    table.externFiles.push_back(canonical);
    PieceReader pieces(model);
    int depth = 0;
    for (std::string piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
      if (depth == 0 && piece == "PROTO") {
        Definition definition = ReadDefinition(pieces, true);
        if (definition == nullptr) continue;
        table.Define(definition);
        if (chosen == nullptr && (wanted.empty() || definition->name == wanted)) chosen = definition;
      } else if (depth == 0 && piece == "EXTERNPROTO") {
        ReadExternProto(model, "", 0);
      } else if (!pieces.InText() && (piece == "[" || piece == "{")) {
        ++depth;
      } else if (!pieces.InText() && (piece == "]" || piece == "}")) {
        depth = std::max(0, depth - 1);
      }
    }
    table.externFiles.pop_back();
  }
  model.Stream() = std::move(resumed);
  return chosen;
}

}  // namespace

ProtoTable& Model::Protos() {
  if (!protos) protos = std::make_shared<ProtoTable>();
  return *protos;
}

Node* ReadProto(Model& model, const std::string&, int) {
  PieceReader pieces(model);
  if (Definition definition = ReadDefinition(pieces, true)) model.Protos().Define(definition);
  return nullptr;
}

Node* ReadExternProto(Model& model, const std::string&, int) {
  PieceReader pieces(model);
  Definition declared = ReadDefinition(pieces, false);
  if (declared == nullptr) return nullptr;
  for (const std::string& url : ReadUrls(pieces)) {
    const std::string file = LocalPath(url, model.CurrentFile());
    std::error_code code;
    if (file.empty() || !fs::is_regular_file(file, code)) continue;
    if (auto found = ReadExternalFile(model, file, Fragment(url))) {
      auto definition = std::make_shared<ProtoDefinition>(*found);
      definition->name = declared->name;
      model.Protos().Define(definition);
      return nullptr;
    }
  }
  Report("EXTERNPROTO '" + declared->name + "': keine lesbare lokale Datei gefunden.");
  return nullptr;
}

Node* ReadProtoInstance(Model& model, const std::string& name, NodeRole role, int level) {
  const std::shared_ptr<const ProtoDefinition> definition =
      model.Protos().Find(std::string(model.Stream().Token()));
  if (definition == nullptr) return nullptr;
  PieceReader pieces(model);
  if (pieces.Next() != "{") return nullptr;
  std::map<std::string, Pieces> values;
  for (std::string piece = pieces.Next(); !piece.empty() && piece != "}"; piece = pieces.Next()) {
    const ProtoField* field = definition->Field(piece);
    if (field != nullptr && field->hasValue) {
      values[piece] = pieces.Value(field->type, pieces.Next());
    } else if (piece == "[" || piece == "{") {
      Pieces unknown;
      pieces.Balanced(piece, unknown);
    }
  }
  const Pieces expanded = Expand(*definition, values);
  if (!MayInstantiate(model, definition->name, static_cast<long>(expanded.size()))) return nullptr;
  ProtoTable& table = model.Protos();
  ++table.instances;
  table.expandedPieces += static_cast<long>(expanded.size());
  table.expanding.push_back(definition->name);
  // Whatever an instance builds is made from the prototype's few words.
  DrawingAccount::GeneratedScope generated(model.Account());
  Node* node = WithText(model, Join(expanded), [&] { return ReadInstanceText(model, name, role, level); });
  table.expanding.pop_back();
  return node;
}

}  // namespace zov
