// Prototypes: the PROTO and EXTERNPROTO definitions a model has read, the
// scopes they are known in, and the instances being read.
//
// A definition keeps its body as one text (its tokens, comments left out)
// and notes where the body says "field IS name". An instance reads its field
// values where it stands: values that hold nodes (SFNode, MFNode) are read
// as nodes there, in the scope of the file or body that writes them; other
// values are kept as text. The instance's body is then read from its text
// with every other "field IS name" replaced by the value (or the default);
// where the body says IS for a node field the reader takes the nodes already
// read (a second place shares them, as USE does). So an instance of a
// prototype inside a field value of another instance of it is an ordinary
// instance; only a body that makes its own prototype, directly or through
// other bodies, would never end, and is refused.
//
// Scopes: PROTO names are known from the end of their definition on, in
// their file or prototype body and in the bodies of prototypes defined
// there; a prototype body also has a DEF namespace of its own, as every
// included file has (reader/Model.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zov {

class Node;
struct ProtoScope;

struct ProtoField {
  std::string name;
  std::string type;      // SFFloat, MFNode, ...
  bool hasValue = true;  // field and exposedField; eventIn and eventOut have none
  bool holdsNodes = false;
  std::string value;  // the default, as text
  std::size_t words = 0;
};

// Where a body says "field IS name": the body's text from `fieldStart` to
// `end`, its "IS name" from `isStart`.
struct IsSite {
  std::size_t fieldStart = 0;
  std::size_t isStart = 0;
  std::size_t end = 0;
  int field = -1;  // the prototype's field it names, -1 for none
};

struct ProtoDefinition {
  std::string name;
  std::vector<ProtoField> fields;
  std::unordered_map<std::string, int> fieldIndex;
  std::string body;  // the body's tokens, one space apart
  std::size_t bodyWords = 0;
  std::vector<IsSite> sites;
  // The scope it was defined in: names in its body are looked up from there.
  const ProtoScope* scope = nullptr;

  // The field of that name, or null.
  const ProtoField* Field(std::string_view fieldName) const;
  int FieldIndex(std::string_view fieldName) const;
};

using Definition = std::shared_ptr<const ProtoDefinition>;

// The PROTO names of one file or one instance's body; lookups go on to the
// scope it stands in (none for a file).
struct ProtoScope {
  const ProtoScope* parent = nullptr;
  std::unordered_map<std::string, Definition> protos;

  Definition Find(const std::string& protoName) const;
};

// A node of a node field's value; `placed` once a body has put it into the
// scene, so that another place shares it as USE does.
struct ValueNode {
  Node* node = nullptr;
  bool placed = false;
};
using ValueNodes = std::vector<ValueNode>;

// An instance whose body is being read.
struct ProtoFrame {
  const ProtoDefinition* definition = nullptr;
  // Per field: the nodes of a node field's value (null for other fields).
  std::vector<std::shared_ptr<ValueNodes>> nodes;
};

// A file read for EXTERNPROTO definitions: read once per model.
struct ExternFile {
  ProtoScope* scope = nullptr;  // its PROTO definitions
  Definition first;             // the first of them
  bool reading = true;
};

class ProtoTable {
 public:
  // A new file scope, kept as long as the model.
  ProtoScope* NewFileScope();

  // Instances whose bodies are being read, innermost last; a null entry
  // stands for an included file read inside a body, which sees none of them.
  std::vector<ProtoFrame*> frames;
  // The nodes of the field of the innermost instance that `fieldName`
  // names, or null.
  std::shared_ptr<ValueNodes> NodesOf(std::string_view fieldName) const;
  // True when an instance of the definition is being read.
  bool IsExpanding(const ProtoDefinition* definition) const;

  std::unordered_map<std::string, ExternFile> externFiles;  // by canonical path
  std::vector<std::string> externStack;                    // files being read, innermost last
  long instances = 0;
  long expandedWords = 0;
  // Prototypes whose self-instance has been reported.
  std::unordered_set<std::string> reportedSelf;

 private:
  std::vector<std::unique_ptr<ProtoScope>> fileScopes;
};

}  // namespace zov
