// The VRML 1.0 node types the reader knows: keyword, type and the type of
// every field, which tells the parser how many values to read. A node the
// table does not know is read by the "fields" description it carries, as
// VRML 1.0 asks of extension nodes, or passed over with its braces.
#pragma once

#include <string_view>
#include <vector>

#include "reader/Vrml1Tree.h"

namespace zov {

struct Vrml1FieldEntry {
  std::string_view name;
  Vrml1FieldType type;
};

struct Vrml1NodeEntry {
  std::string_view keyword;
  Vrml1Type type;
  // Whether the node holds children (a grouping node).
  bool groups;
  std::vector<Vrml1FieldEntry> fields;

  const Vrml1FieldEntry* Field(std::string_view name) const;
};

// The entry for a keyword, or null.
const Vrml1NodeEntry* FindVrml1Node(std::string_view keyword);
// The entry for a type (kUnknown has none).
const Vrml1NodeEntry* Vrml1NodeOf(Vrml1Type type);
// The field type a "fields" description names ("SFFloat", "MFVec3f", ...).
bool FindVrml1FieldType(std::string_view name, Vrml1FieldType& type);

}  // namespace zov
