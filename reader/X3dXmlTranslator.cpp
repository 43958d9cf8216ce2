// Sections: the element chain and where a node goes; nodes and their
// attributes; prototypes, fields and Scripts; statements (ROUTE, IMPORT,
// EXPORT, unit); expat's callbacks and the translation's entry points.
#include "reader/X3dXmlTranslator.h"

// Debian's expat is built with DTD support; its header declares the entity
// expansion protection only when told so.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <map>
#include <string>
#include <utility>

#include "reader/ReaderBudgets.h"
#include "reader/X3dNodeTypes.h"
#include "reader/X3dXmlValues.h"

namespace zov {

namespace {

// Pieces of at most this size are handed to expat, so an error is found
// early and expat's buffer stays small where elements are short.
constexpr std::size_t kFeedPiece = std::size_t{1} << 20;

enum class Kind {
  kTop,          // the document, X3D, Scene and ProtoBody: nodes stand as statements
  kNode,         // a node, a ProtoInstance or a Script
  kUse,          // a USE: its content is passed over
  kProtoDeclare,
  kInterface,    // ProtoInterface: its fields
  kExternProto,  // ExternProtoDeclare: its fields, then its url
  kField,        // a field of an interface or a Script, or a fieldValue
  kIs,           // IS: its connects
  kHead,         // head: passed over but for its units
};

struct Element {
  Kind kind;
  std::string type;      // a node's type (or a ProtoInstance's prototype)
  std::string openList;  // the field whose "[" is open in a node
  // A field or fieldValue holding nodes: whether it holds a list, and
  // whether it holds anything yet.
  bool holdsList = false;
  bool holdsNode = false;
  bool bodyOpen = false;  // a ProtoDeclare whose body began
  std::string url;        // a Script's or ExternProtoDeclare's url
  std::string text;       // a Script's text
};

using Attributes = const XML_Char**;

std::string_view Attribute(Attributes attributes, std::string_view name) {
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    if (name == attributes[i]) return attributes[i + 1];
  }
  return {};
}

bool HasAttribute(Attributes attributes, std::string_view name) {
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    if (name == attributes[i]) return true;
  }
  return false;
}

// The classic words of an access type.
const char* AccessWord(std::string_view access) {
  if (access == "inputOutput" || access == "exposedField") return "exposedField";
  if (access == "inputOnly" || access == "eventIn") return "eventIn";
  if (access == "outputOnly" || access == "eventOut") return "eventOut";
  return "field";
}

bool TakesValue(std::string_view access) {
  const std::string_view word = AccessWord(access);
  return word == "field" || word == "exposedField";
}

// Attributes that are no fields.
bool IsMarkup(std::string_view name) {
  return name == "DEF" || name == "USE" || name == "containerField" || name == "class" || name == "id" ||
         name == "style";
}

}  // namespace

class X3dXmlTranslator::State {
 public:
  explicit State(ClassicTextSink& into) : sink(into), parser(XML_ParserCreate(nullptr)) {
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    // Entity expansion is held to expat's own defaults, set here so that
    // they hold whatever the build: past 8 MB of expanded text, at most 100
    // bytes per byte of the document.
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser, 100.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser, 8 << 20);
    Push(Kind::kTop);
  }
  ~State() { XML_ParserFree(parser); }

  bool Feed(std::string_view piece, bool last) {
    if (failed) return false;
    do {
      const std::size_t size = piece.size() < kFeedPiece ? piece.size() : kFeedPiece;
      const bool final = last && size == piece.size();
      if (XML_Parse(parser, piece.data(), static_cast<int>(size), final) == XML_STATUS_ERROR) {
        Fail();
        return false;
      }
      sink.Commit();
      piece.remove_prefix(size);
    } while (!piece.empty());
    if (last) CloseAll();
    return true;
  }

  void Close() {
    if (!failed) CloseAll();
    failed = true;
  }

  std::vector<std::string> messages;

 private:
  // --- The element chain and where a node goes ----------------------------

  Element& Parent() { return elements.back(); }

  void Write(std::string_view text) { sink.Append(text); }

  void CloseList(Element& element) {
    if (element.openList.empty()) return;
    Write("] ");
    element.openList.clear();
  }

  // Writes what a child node of `parent` stands after: the field it goes
  // into (opening a list where the field holds several), or nothing where
  // nodes stand as statements. False where no node may go.
  bool PlaceChild(Element& parent, std::string_view container) {
    switch (parent.kind) {
      case Kind::kTop:
        return true;
      case Kind::kField:
        if (!parent.holdsList && parent.holdsNode) return false;  // one node only
        parent.holdsNode = true;
        return true;
      case Kind::kNode:
        break;
      default:
        return false;
    }
    const std::string field = ClassicName(container);
    if (parent.openList == field) return true;
    CloseList(parent);
    if (X3dFieldKindOf(parent.type, field) == X3dFieldKind::kNode) {
      Write(field + " ");
    } else {
      Write(field + " [ ");
      parent.openList = field;
    }
    return true;
  }

  // Passes over the element just started and everything in it: only its
  // depth is counted, so a hostile nest costs no memory.
  void Skip() { skipped = 1; }

  void Push(Kind kind, std::string type = "") {
    Element element;
    element.kind = kind;
    element.type = std::move(type);
    elements.push_back(std::move(element));
  }

  // --- Nodes and their attributes -------------------------------------------

  void StartNode(std::string_view type, Attributes attributes, bool instance) {
    std::string_view container = Attribute(attributes, "containerField");
    if (container.empty()) container = instance ? std::string_view("children") : X3dDefaultContainer(type);
    if (!PlaceChild(Parent(), container)) {
      Skip();
      return;
    }
    const std::string_view use = Attribute(attributes, "USE");
    if (!use.empty()) {
      Write("USE " + ClassicName(use) + " ");
      Push(Kind::kUse);
      return;
    }
    const std::string_view def = Attribute(attributes, "DEF");
    if (!def.empty()) Write("DEF " + ClassicName(def) + " ");
    const std::string name = ClassicName(type);
    Write(name + " { ");
    Push(Kind::kNode, name);
    Element& node = Parent();
    for (int i = 0; attributes[i] != nullptr; i += 2) {
      const std::string_view field = attributes[i];
      if (IsMarkup(field) || (instance && field == "name")) continue;
      if (type == "Script" && field == "url") {
        node.url = ClassicValue(X3dFieldKind::kStrings, attributes[i + 1]);
        continue;
      }
      const X3dFieldKind kind = instance ? InterfaceKind(name, field) : X3dFieldKindOf(type, field);
      if (kind == X3dFieldKind::kNode || kind == X3dFieldKind::kNodes) continue;
      Write(ClassicName(field));
      Write(" ");
      WriteClassicValue(sink, kind, attributes[i + 1]);
    }
  }

  void EndNode(Element& node) {
    CloseList(node);
    if (node.type == "Script" && (!node.url.empty() || !node.text.empty())) {
      // The Script's own text (CDATA) joins the urls as the last one.
      std::string url = node.url.empty() ? "[ ] " : node.url;
      const std::size_t close = url.rfind(']');
      if (node.text.find_first_not_of(" \t\r\n") != std::string::npos)
        url.insert(close, Quoted(node.text) + " ");
      Write("url " + url);
    }
    Write("} ");
  }

  // --- Prototypes, fields and Scripts ---------------------------------------

  X3dFieldKind InterfaceKind(const std::string& proto, std::string_view field) {
    const auto found = interfaces.find(proto);
    if (found == interfaces.end()) return X3dFieldKind::kUnknown;
    const auto kind = found->second.find(std::string(field));
    return kind == found->second.end() ? X3dFieldKind::kUnknown : kind->second;
  }

  void StartProtoDeclare(Attributes attributes, bool external) {
    if (Parent().kind != Kind::kTop) {
      Skip();
      return;
    }
    currentProto = ClassicName(Attribute(attributes, "name"));
    interfaces[currentProto].clear();
    Write(std::string(external ? "EXTERNPROTO " : "PROTO ") + currentProto + " [ ");
    Push(external ? Kind::kExternProto : Kind::kProtoDeclare);
    if (external) Parent().url = ClassicValue(X3dFieldKind::kStrings, Attribute(attributes, "url"));
  }

  void StartProtoBody() {
    Element& declare = Parent();
    if (declare.kind != Kind::kProtoDeclare || declare.bodyOpen) {
      Skip();
      return;
    }
    Write("] { ");
    declare.bodyOpen = true;
    Push(Kind::kTop);
  }

  void EndProtoDeclare(Element& declare) {
    if (declare.kind == Kind::kExternProto) {
      Write("] " + declare.url);
      return;
    }
    if (!declare.bodyOpen) Write("] { ");
    Write("} ");
  }

  // A field declared in an interface or a Script: "access Type name" and,
  // where the access takes one, its value (the default when none is given,
  // or the nodes inside the element).
  void StartFieldDeclaration(Attributes attributes) {
    Element& parent = Parent();
    const bool inExternProto = parent.kind == Kind::kExternProto;
    const bool inInterface = parent.kind == Kind::kInterface || inExternProto;
    const bool inScript = parent.kind == Kind::kNode && parent.type == "Script";
    if (!inInterface && !inScript) {
      Skip();
      return;
    }
    if (inScript) CloseList(parent);
    const std::string_view type = Attribute(attributes, "type");
    const std::string_view access = Attribute(attributes, "accessType");
    const std::string name = ClassicName(Attribute(attributes, "name"));
    const X3dFieldKind kind = X3dKindOfType(type);
    if (inInterface) interfaces[currentProto][name] = kind;
    Write(std::string(AccessWord(access)) + " " + ClassicName(type) + " " + name + " ");
    Push(Kind::kField);
    // Push may have moved the element `parent` referred to.
    const bool valued = TakesValue(access) && !inExternProto;
    if (!valued) {
      Parent().holdsNode = true;  // nothing may be written inside
      return;
    }
    if (HasAttribute(attributes, "value") && kind != X3dFieldKind::kNode && kind != X3dFieldKind::kNodes) {
      Write(ClassicValue(kind, Attribute(attributes, "value")));
      Parent().holdsNode = true;
    } else if (kind == X3dFieldKind::kNodes) {
      Write("[ ");
      Parent().holdsList = true;
    } else if (kind != X3dFieldKind::kNode) {
      Write(ClassicDefault(type));
      Parent().holdsNode = true;
    }
    Parent().type = std::string(type);
  }

  // A ProtoInstance's fieldValue: the value, or the nodes inside it.
  void StartFieldValue(Attributes attributes) {
    Element& instance = Parent();
    if (instance.kind != Kind::kNode) {
      Skip();
      return;
    }
    CloseList(instance);
    const std::string name = ClassicName(Attribute(attributes, "name"));
    X3dFieldKind kind = InterfaceKind(instance.type, name);
    Write(name + " ");
    Push(Kind::kField);
    if (HasAttribute(attributes, "value")) {
      Write(ClassicValue(kind, Attribute(attributes, "value")));
      Parent().holdsNode = true;
      Parent().type = "value";
    } else {
      Parent().holdsList = kind != X3dFieldKind::kNode;
      if (Parent().holdsList) Write("[ ");
      Parent().type = kind == X3dFieldKind::kNode ? "SFNode" : "MFNode";
    }
  }

  void EndField(const Element& field) {
    if (field.holdsList) {
      Write("] ");
    } else if (!field.holdsNode && (field.type == "SFNode" || X3dKindOfType(field.type) == X3dFieldKind::kNode)) {
      Write("NULL ");
    }
  }

  // IS: each connect says "nodeField IS protoField" in the node's body.
  void Connect(Attributes attributes) {
    Element& is = Parent();
    if (is.kind != Kind::kIs || elements.size() < 2) return;
    Element& node = elements[elements.size() - 2];
    CloseList(node);
    Write(ClassicName(Attribute(attributes, "nodeField")) + " IS " +
          ClassicName(Attribute(attributes, "protoField")) + " ");
  }

  // --- Statements -------------------------------------------------------------

  // ROUTE, IMPORT and EXPORT stand where nodes stand.
  bool PlaceStatement() {
    Element& parent = Parent();
    if (parent.kind == Kind::kTop) return true;
    if (parent.kind != Kind::kNode) return false;
    return PlaceChild(parent, "children");
  }

  void Route(Attributes a) {
    if (!PlaceStatement()) return;
    Write("ROUTE " + ClassicName(Attribute(a, "fromNode")) + "." + ClassicName(Attribute(a, "fromField")) + " TO " +
          ClassicName(Attribute(a, "toNode")) + "." + ClassicName(Attribute(a, "toField")) + " ");
  }

  void Import(Attributes a) {
    if (!PlaceStatement()) return;
    std::string text = "IMPORT " + ClassicName(Attribute(a, "inlineDEF")) + "." +
                       ClassicName(Attribute(a, "importedDEF")) + " ";
    if (HasAttribute(a, "AS")) text += "AS " + ClassicName(Attribute(a, "AS")) + " ";
    Write(text);
  }

  void Export(Attributes a) {
    if (!PlaceStatement()) return;
    std::string text = "EXPORT " + ClassicName(Attribute(a, "localDEF")) + " ";
    if (HasAttribute(a, "AS")) text += "AS " + ClassicName(Attribute(a, "AS")) + " ";
    Write(text);
  }

  void Unit(Attributes a) {
    Write("UNIT " + ClassicName(Attribute(a, "category")) + " " + ClassicName(Attribute(a, "name")) + " " +
          ClassicValue(X3dFieldKind::kNumbers, Attribute(a, "conversionFactor")));
  }

  // --- Expat's callbacks ------------------------------------------------------

  void Start(std::string_view name, Attributes attributes) {
    if (skipped > 0) {
      ++skipped;
      return;
    }
    const Kind parent = Parent().kind;
    if (parent == Kind::kUse) {
      Skip();
      return;
    }
    if (elements.size() > static_cast<std::size_t>(kMaxOpenNodes)) {
      ReportDepth();
      Skip();
      return;
    }
    if (parent == Kind::kHead) {
      if (name == "unit") Unit(attributes);
      Skip();
    } else if (name == "X3D" || name == "Scene") {
      parent == Kind::kTop ? Push(Kind::kTop) : Skip();
    } else if (name == "head") {
      parent == Kind::kTop ? Push(Kind::kHead) : Skip();
    } else if (name == "ProtoDeclare" || name == "ExternProtoDeclare") {
      StartProtoDeclare(attributes, name == "ExternProtoDeclare");
    } else if (name == "ProtoInterface") {
      parent == Kind::kProtoDeclare ? Push(Kind::kInterface) : Skip();
    } else if (name == "ProtoBody") {
      StartProtoBody();
    } else if (name == "field") {
      StartFieldDeclaration(attributes);
    } else if (name == "fieldValue") {
      StartFieldValue(attributes);
    } else if (name == "IS") {
      parent == Kind::kNode ? Push(Kind::kIs) : Skip();
    } else if (name == "connect") {
      Connect(attributes);
      Skip();
    } else if (name == "ROUTE" || name == "IMPORT" || name == "EXPORT") {
      if (name == "ROUTE") Route(attributes);
      if (name == "IMPORT") Import(attributes);
      if (name == "EXPORT") Export(attributes);
      Skip();
    } else if (name == "ProtoInstance") {
      StartNode(Attribute(attributes, "name"), attributes, true);
    } else if (parent == Kind::kTop || parent == Kind::kNode || parent == Kind::kField) {
      StartNode(name, attributes, false);
    } else {
      Skip();
    }
  }

  void End() {
    if (skipped > 0) {
      --skipped;
      return;
    }
    Element element = std::move(elements.back());
    elements.pop_back();
    switch (element.kind) {
      case Kind::kNode:
        EndNode(element);
        break;
      case Kind::kProtoDeclare:
      case Kind::kExternProto:
        EndProtoDeclare(element);
        break;
      case Kind::kField:
        EndField(element);
        break;
      default:
        break;
    }
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<State*>(data)->Start(name, attributes);
  }

  static void XMLCALL OnEnd(void* data, const XML_Char*) { static_cast<State*>(data)->End(); }

  // Text counts only in a Script (its CDATA or plain text).
  static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto* self = static_cast<State*>(data);
    Element& element = self->Parent();
    if (element.kind == Kind::kNode && element.type == "Script")
      element.text.append(text, static_cast<std::size_t>(length));
  }

  // --- Faults and budgets ---------------------------------------------------

  void ReportDepth() {
    if (depthReported) return;
    depthReported = true;
    messages.push_back("Verschachtelung tiefer als " + std::to_string(kMaxOpenNodes) +
                       " Knoten: Knoten uebersprungen.");
  }

  void Fail() {
    failed = true;
    messages.push_back("X3D-XML-Fehler in Zeile " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", Spalte " +
                       std::to_string(XML_GetCurrentColumnNumber(parser)) + ": " +
                       XML_ErrorString(XML_GetErrorCode(parser)) + ": der Rest wird nicht gelesen.");
    CloseAll();
  }

  // Closes every element still open, so the text read so far is whole.
  void CloseAll() {
    skipped = 0;
    while (elements.size() > 1) End();
    sink.Commit();
  }

  ClassicTextSink& sink;
  XML_Parser parser;
  std::vector<Element> elements;
  std::map<std::string, std::map<std::string, X3dFieldKind>> interfaces;
  std::string currentProto;
  bool failed = false;
  bool depthReported = false;
  long skipped = 0;  // depth inside an element passed over
};

void ClassicTextSink::AppendMapped(std::string_view text, const char* map) {
  constexpr std::size_t kBlock = 16384;
  char block[kBlock];
  while (!text.empty()) {
    const std::size_t size = text.size() < kBlock ? text.size() : kBlock;
    for (std::size_t i = 0; i < size; ++i) block[i] = map[static_cast<unsigned char>(text[i])];
    Append(std::string_view(block, size));
    text.remove_prefix(size);
  }
}

X3dXmlTranslator::X3dXmlTranslator(ClassicTextSink& sink) : state(std::make_unique<State>(sink)) {}

X3dXmlTranslator::~X3dXmlTranslator() = default;

bool X3dXmlTranslator::Feed(std::string_view piece, bool last) { return state->Feed(piece, last); }

void X3dXmlTranslator::Close() { state->Close(); }

const std::vector<std::string>& X3dXmlTranslator::Messages() const { return state->messages; }

bool LooksLikeX3dXml(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  return text.substr(0, 5) == "<?xml" || text.substr(0, 4) == "<X3D";
}

void TranslateX3dXml(std::string_view xml, std::string& classic, std::vector<std::string>& messages) {
  classic.reserve(xml.size() + xml.size() / 8 + 4096);
  classic = "#X3D V3.3 utf8\n";
  StringSink sink(classic);
  X3dXmlTranslator translator(sink);
  translator.Feed(xml, true);
  messages = translator.Messages();
}

}  // namespace zov
