// Prototypes: the PROTO and EXTERNPROTO definitions a model has read, kept
// as pieces of text (tokens split at brackets and braces), and the state of
// their expansion. An instance is its body's text with every "field IS name"
// replaced by the instance's value of that field (or the default), read
// again by the node readers: instances share nothing but what the body
// shares through DEF/USE.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zov {

using Pieces = std::vector<std::string>;

struct ProtoField {
  bool hasValue = true;  // field and exposedField; eventIn and eventOut have none
  std::string type;      // SFFloat, MFNode, ...
  std::string name;
  Pieces value;  // the default
};

struct ProtoDefinition {
  std::string name;
  std::vector<ProtoField> fields;
  Pieces body;

  const ProtoField* Field(const std::string& fieldName) const;
};

class ProtoTable {
 public:
  // A later definition of a name replaces the earlier one.
  void Define(std::shared_ptr<const ProtoDefinition> definition);
  std::shared_ptr<const ProtoDefinition> Find(const std::string& name) const;

  // Prototypes being instantiated, innermost last.
  std::vector<std::string> expanding;
  // Files scanned for EXTERNPROTO definitions, innermost last.
  std::vector<std::string> externFiles;
  long instances = 0;
  long expandedPieces = 0;

 private:
  std::map<std::string, std::shared_ptr<const ProtoDefinition>> definitions;
};

}  // namespace zov
