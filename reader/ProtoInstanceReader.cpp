// Reader of prototype instances (reader/ProtoTable.h).
//
// The checks that need nothing but the definition come first, so a refused
// instance costs only the skipping of its text. The instance's values are
// read where it stands: node values as nodes, the others as text. The size
// of the body's text with the values put in is known from the definition
// before it is made and asked of the budget. The body is then read from that
// text in a scope of its own: its first node, read in the role of the field
// the instance stands in, is the instance; the nodes after it are read too
// (a ROUTE may name them) but placed nowhere.
#include <algorithm>

#include "reader/BodyLoop.h"
#include "reader/GroupingFields.h"
#include "reader/NodeReaders.h"
#include "reader/ProtoTable.h"
#include "reader/ProtoText.h"
#include "reader/ReaderBudgets.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

// Passes over the rest of a braced or bracketed text whose opening token is
// the current one.
void SkipBalanced(Model& model) {
  int depth = 0;
  do {
    if (model.TokenIs("{") || model.TokenIs("[")) ++depth;
    if (model.TokenIs("}") || model.TokenIs("]")) --depth;
  } while (depth > 0 && model.Stream().ReadToken());
}

// The checks that need only the definition; false, with a log line once
// per prototype or model, when one refuses the instance.
bool MayInstantiate(Model& model, const ProtoDefinition& definition) {
  ProtoTable& table = model.Protos();
  if (table.IsExpanding(&definition)) {
    if (table.reportedSelf.insert(definition.name).second) {
      FormatMessage("PROTO '%s' erzeugt sich selbst: Instanz nicht erzeugt.", definition.name.c_str());
      LogLine();
    }
    return false;
  }
  if (static_cast<int>(table.frames.size()) >= kMaxProtoDepth) {
    model.ReportBudgetOnce(kProtoDepthReported, "PROTO: Verschachtelung tiefer als " +
                                                           std::to_string(kMaxProtoDepth) + " Instanzen: '" +
                                                           definition.name + "' nicht erzeugt.");
    return false;
  }
  if (table.instances >= kMaxProtoInstances) {
    model.ReportBudgetOnce(
        kProtoInstancesReported,
        "PROTO: mehr als " + std::to_string(kMaxProtoInstances) + " Instanzen: weitere nicht erzeugt.");
    return false;
  }
  return true;
}

bool MayExpand(Model& model, std::size_t words) {
  ProtoTable& table = model.Protos();
  if (static_cast<std::uint64_t>(table.expandedWords) + words <= static_cast<std::uint64_t>(kMaxProtoWords)) {
    table.expandedWords += static_cast<long>(words);
    return true;
  }
  model.ReportBudgetOnce(kProtoSizeReported, "PROTO: Erweiterung groesser als " +
                                                        std::to_string(kMaxProtoWords) +
                                                        " Woerter: weitere Instanzen nicht erzeugt.");
  return false;
}

// A node field's value: its nodes, read here in the scope that writes them,
// standing at `level` + 1. A value "IS name" in a prototype's body shares
// the nodes of the enclosing instance's field.
std::shared_ptr<ValueNodes> ReadValueNodes(Model& model, int level) {
  model.ReadToken();
  if (model.TokenIs("IS")) {
    model.ReadToken();
    return model.Protos().NodesOf(model.Stream().Token());
  }
  auto nodes = std::make_shared<ValueNodes>();
  if (model.TokenIs("NULL")) return nodes;
  Model::BodyScope bounded(model, nullptr);  // the recursion counts as a body
  ReadNodeList(model, level, NodeRole::kAny, true, [&](Node* node, bool isUse, ValueNode* entry) {
    nodes->push_back(entry != nullptr ? *entry : ValueNode{node, isUse});
  });
  return nodes;
}

struct InstanceValues {
  std::vector<TextValue> texts;
  std::vector<std::shared_ptr<ValueNodes>> nodes;
};

// Reads the instance's "{ fields }"; the "{" is the current token.
InstanceValues ReadValues(Model& model, const ProtoDefinition& definition, int level) {
  InstanceValues values;
  values.texts.resize(definition.fields.size());
  values.nodes.resize(definition.fields.size());
  while (model.Stream().ReadToken() && !model.TokenIs("}")) {
    if (ReadBodyStatement(model)) continue;
    const int index = definition.FieldIndex(model.Stream().Token());
    const auto i = static_cast<std::size_t>(index);
    if (index >= 0 && definition.fields[i].hasValue) {
      if (definition.fields[i].holdsNodes) {
        values.nodes[i] = ReadValueNodes(model, level);
      } else {
        TextValue& value = values.texts[i];
        value = TextValue{true, {}, 0};
        CaptureValueText(model, definition.fields[i].type, value.text, value.words);
      }
    } else if (model.TokenIs("[") || model.TokenIs("{")) {
      SkipBalanced(model);
    }
  }
  return values;
}

// Words the defaults of used node fields add, read again for each instance.
std::size_t DefaultNodeWords(const ProtoDefinition& definition, const InstanceValues& values) {
  std::size_t words = 0;
  for (const IsSite& site : definition.sites) {
    if (site.field < 0) continue;
    const auto i = static_cast<std::size_t>(site.field);
    if (definition.fields[i].holdsNodes && values.nodes[i] == nullptr) words += definition.fields[i].words;
  }
  return words;
}

// Serves `text` as the model's tokens while `read` runs, then resumes the
// tokens that were being read.
template <class Read>
auto WithText(Model& model, std::string&& text, Read read) {
  TokenStream resumed = std::move(model.Stream());
  model.Stream() = TokenStream();
  model.Stream().OpenOwnedText(std::move(text));
  auto result = read();
  model.Stream() = std::move(resumed);
  return result;
}

// The defaults of node fields the body uses and the instance does not give,
// read in the instance's scope (so a default that makes the prototype
// itself is refused).
void ReadDefaultNodes(Model& model, const ProtoDefinition& definition, InstanceValues& values, int level) {
  for (const IsSite& site : definition.sites) {
    if (site.field < 0) continue;
    const auto i = static_cast<std::size_t>(site.field);
    const ProtoField& field = definition.fields[i];
    if (!field.holdsNodes || !field.hasValue || values.nodes[i] != nullptr) continue;
    std::string text = field.value;
    values.nodes[i] = WithText(model, std::move(text), [&] { return ReadValueNodes(model, level); });
  }
}

bool NamesNode(Model& model) {
  const std::string token(model.Stream().Token());
  return FindNodeEntry(token) != nullptr || model.CurrentProtoScope().Find(token) != nullptr ||
         token == "DEF" || token == "USE";
}

// Reads the statements of the body's text: the first node is the instance.
Node* ReadBodyText(Model& model, NodeRole role, int level) {
  Node* instance = nullptr;
  bool first = true;
  std::string nameBuffer;
  while (model.Stream().ReadToken()) {
    if (ReadBodyStatement(model) || !NamesNode(model)) continue;
    nameBuffer.clear();
    const NodeValue value = TakeNodeValue(model, nameBuffer);
    Node* node = value.isUse ? nullptr : ReadNodeAt(model, nameBuffer, first ? role : NodeRole::kAny, level);
    if (first) instance = node;
    first = false;
  }
  return instance;
}

}  // namespace

Node* ReadProtoInstance(Model& model, const std::string& name, NodeRole role, int level) {
  const Definition definition = model.CurrentProtoScope().Find(std::string(model.Stream().Token()));
  if (definition == nullptr) return nullptr;
  model.ReadToken();
  if (!model.TokenIs("{")) return nullptr;
  if (!MayInstantiate(model, *definition)) {
    SkipBalanced(model);
    return nullptr;
  }
  InstanceValues values = ReadValues(model, *definition, level);
  const std::size_t words = ExpandedWords(*definition, values.texts) + DefaultNodeWords(*definition, values);
  if (!MayExpand(model, words)) return nullptr;
  ProtoTable& table = model.Protos();
  ++table.instances;
  ProtoScope bodyProtos;
  bodyProtos.parent = definition->scope;
  ProtoFrame frame;
  frame.definition = definition.get();
  Node* node = nullptr;
  {
    Model::Scope scope(model, &bodyProtos);
    // Whatever the body builds is made from the prototype's few words.
    DrawingAccount::GeneratedScope generated(model.Account());
    table.frames.push_back(&frame);
    ReadDefaultNodes(model, *definition, values, level);
    frame.nodes = std::move(values.nodes);
    node = WithText(model, ExpandedText(*definition, values.texts), [&] { return ReadBodyText(model, role, level); });
    table.frames.pop_back();
  }
  if (node != nullptr && !name.empty()) model.NameNode(node, name);
  return node;
}

}  // namespace zov
