#include "reader/Vrml1Parser.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reader/FieldValues.h"
#include "reader/Model.h"
#include "reader/NodeTable.h"
#include "reader/ReaderBudgets.h"
#include "reader/TokenRules.h"
#include "reader/VertexDataFields.h"
#include "reader/Vrml1NodeTable.h"

namespace zov {

namespace {

// Numbers in one value of the fixed-size field types.
int NumbersOf(Vrml1FieldType type) {
  switch (type) {
    case Vrml1FieldType::kSFVec2f:
      return 2;
    case Vrml1FieldType::kSFColor:
    case Vrml1FieldType::kSFVec3f:
      return 3;
    case Vrml1FieldType::kSFRotation:
      return 4;
    case Vrml1FieldType::kSFMatrix:
      return 16;
    default:
      return 1;
  }
}

// Floats per entry of the number list types.
int WidthOf(Vrml1FieldType type) {
  switch (type) {
    case Vrml1FieldType::kMFVec2f:
      return 2;
    case Vrml1FieldType::kMFColor:
    case Vrml1FieldType::kMFVec3f:
      return 3;
    default:
      return 1;
  }
}

// Splits "(SIDES|BOTTOM)" and its parts into the words of a bit mask.
void TakeMaskWords(std::string_view text, std::vector<std::string>& words) {
  std::string word;
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '|') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
}

class Parser {
 public:
  Parser(Model& owner, Vrml1Tree& into) : model(owner), tree(into) {}

  void ReadFile() {
    while (Next()) {
      if (Vrml1Node* node = ReadNode(1)) tree.roots.push_back(node);
    }
  }

 private:
  // The next token, comments passed over; false at the end of the text. A
  // token put back is handed out again first.
  bool Next() {
    if (putBack) {
      putBack = false;
      return true;
    }
    TokenStream& stream = model.Stream();
    while (stream.ReadToken()) {
      if (stream.FirstChar() != '#') return true;
      stream.SkipRestOfLine();
    }
    return false;
  }
  // The next token of a value: commas separate like white space.
  bool NextValue() {
    while (Next()) {
      if (!Token().empty() && Token() != ",") return true;
    }
    return false;
  }
  std::string_view Token() const { return model.Stream().Token(); }
  void PutBack() { putBack = true; }

  // Passes over the rest of a body whose "{" was read.
  void SkipBody() {
    int depth = 1;
    while (depth > 0 && Next()) {
      if (Token() == "{") ++depth;
      if (Token() == "}") --depth;
    }
  }

  Vrml1Node* ReadUse() {
    if (!Next()) return nullptr;
    const auto found = named.find(std::string(Token()));
    if (found == named.end()) return nullptr;
    ++found->second->places;
    return found->second;
  }

  // The node whose first token (DEF, USE or its keyword) is current; null
  // when the tokens there make no node.
  Vrml1Node* ReadNode(int depth) {
    if (Token() == "USE") return ReadUse();
    std::string defName;
    if (Token() == "DEF") {
      if (!Next()) return nullptr;
      defName = std::string(Token());
      if (!Next()) return nullptr;
    }
    const std::string keyword(Token());
    if (keyword.empty() || ClassOf(keyword[0]) == kPunctuation) return nullptr;
    if (!Next()) return nullptr;
    if (Token() != "{") {
      PutBack();
      return nullptr;
    }
    if (depth > kMaxGroupingDepth) {
      ReportGroupingDepth(model);
      SkipBody();
      return nullptr;
    }
    Vrml1Node* node = tree.MakeNode();
    node->typeName = keyword;
    const Vrml1NodeEntry* entry = FindVrml1Node(keyword);
    if (entry != nullptr) node->type = entry->type;
    const long outside = model.Stream().OpenBrackets() - 1;  // before the body's "{"
    ReadBody(*node, entry, depth);
    model.NoteNodeCut(keyword, defName, outside);
    if (!defName.empty()) named[defName] = node;
    return node;
  }

  // The fields and children of a body whose "{" was read, up to its "}".
  void ReadBody(Vrml1Node& node, const Vrml1NodeEntry* entry, int depth) {
    std::vector<std::pair<std::string, Vrml1FieldType>> declared;
    while (Next()) {
      const std::string_view token = Token();
      if (token == "}") return;
      if (entry == nullptr && token == "fields") {
        ReadDeclarations(declared);
        continue;
      }
      bool found = false;
      Vrml1FieldType type{};
      for (const auto& [name, declaredType] : declared) {
        if (name == token) {
          type = declaredType;
          found = true;
        }
      }
      if (!found && entry != nullptr) {
        if (const Vrml1FieldEntry* field = entry->Field(token)) {
          type = field->type;
          found = true;
        }
      }
      if (found) {
        Vrml1Field field;
        field.name = std::string(token);
        field.value = ReadValue(type);
        if (field.name == "isA" && entry == nullptr) entry = TakeIsA(node, field.value);
        node.fields.push_back(std::move(field));
      } else if (Vrml1Node* child = ReadNode(depth + 1)) {
        node.children.push_back(child);
      }
    }
  }

  // "fields [ SFFloat a, MFVec3f b ]" of a node the table does not know.
  void ReadDeclarations(std::vector<std::pair<std::string, Vrml1FieldType>>& declared) {
    if (!Next()) return;
    if (Token() != "[") {
      PutBack();
      return;
    }
    while (NextValue() && Token() != "]") {
      Vrml1FieldType type{};
      const bool known = FindVrml1FieldType(Token(), type);
      if (!NextValue() || Token() == "]") return;
      if (known) declared.emplace_back(std::string(Token()), type);
    }
  }

  // An extension node that declares itself a known type is read as that
  // type from here on.
  const Vrml1NodeEntry* TakeIsA(Vrml1Node& node, const Vrml1Value& isA) {
    for (const std::string& name : isA.words) {
      if (const Vrml1NodeEntry* entry = FindVrml1Node(name)) {
        node.type = entry->type;
        return entry;
      }
    }
    return nullptr;
  }

  Vrml1Value ReadValue(Vrml1FieldType type) {
    Vrml1Value value;
    switch (type) {
      case Vrml1FieldType::kSFBool:
        if (NextValue()) value.words.emplace_back(Token() == "TRUE" || Token() == "1" ? "TRUE" : "FALSE");
        break;
      case Vrml1FieldType::kSFEnum:
        if (NextValue()) value.words.emplace_back(Token());
        break;
      case Vrml1FieldType::kSFBitMask:
        ReadBitMask(value.words);
        break;
      case Vrml1FieldType::kSFString:
        value.words.push_back(ReadTextField(model));
        break;
      case Vrml1FieldType::kMFString:
        value.words = ReadTextList(model);
        break;
      case Vrml1FieldType::kSFLong:
        ReadLongs(1, value.longs);
        break;
      case Vrml1FieldType::kSFImage:
        ReadImage(value.longs);
        break;
      case Vrml1FieldType::kMFLong:
        value.longs = ReadIntegerList(model);
        break;
      case Vrml1FieldType::kMFColor:
      case Vrml1FieldType::kMFFloat:
      case Vrml1FieldType::kMFVec2f:
      case Vrml1FieldType::kMFVec3f:
        value.numbers = ReadFloatList(model, WidthOf(type));
        break;
      default:
        ReadNumbers(NumbersOf(type), value.numbers);
        break;
    }
    return value;
  }

  // Up to `count` numbers; a token that is no number ends the value early
  // and is read again as what follows (the file gave too few).
  void ReadNumbers(int count, std::vector<float>& numbers) {
    for (int i = 0; i < count && NextValue(); ++i) {
      float number = 0.0f;
      if (!ParseNumber(Token(), number)) {
        PutBack();
        return;
      }
      numbers.push_back(number);
    }
  }

  void ReadLongs(std::size_t count, std::vector<std::int32_t>& longs) {
    for (std::size_t i = 0; i < count && NextValue(); ++i) {
      int number = 0;
      if (!ParseInteger(Token(), number)) {
        PutBack();
        return;
      }
      longs.push_back(number);
    }
  }

  // Width, height, components, then one integer per pixel: as many as the
  // file holds, never more than the size claims.
  void ReadImage(std::vector<std::int32_t>& longs) {
    ReadLongs(3, longs);
    if (longs.size() < 3 || longs[0] <= 0 || longs[1] <= 0) return;
    const std::size_t pixels = static_cast<std::size_t>(longs[0]) * static_cast<std::size_t>(longs[1]);
    ReadLongs(pixels, longs);
  }

  void ReadBitMask(std::vector<std::string>& words) {
    if (!NextValue()) return;
    if (Token()[0] != '(') {
      TakeMaskWords(Token(), words);
      return;
    }
    while (true) {
      TakeMaskWords(Token(), words);
      if (Token().find(')') != std::string_view::npos || !NextValue()) return;
    }
  }

  Model& model;
  Vrml1Tree& tree;
  std::unordered_map<std::string, Vrml1Node*> named;
  bool putBack = false;
};

}  // namespace

void ParseVrml1(Model& model, Vrml1Tree& tree) { Parser(model, tree).ReadFile(); }

}  // namespace zov
