// The table from node keyword to node reader.
//
// Every node type the reader knows has one entry: its keyword, the role it
// can play (where in a file it may stand), whether it nests (counts against
// the grouping depth) and its reader function. A field or list that holds a
// node looks the keyword up and calls the reader only when the entry's role
// is the one the field accepts; any other keyword is passed over with its
// body, as unknown syntax is.
//
// Adding a node type: write its reader in the file of its node group
// (a function of the NodeReader shape, declared in reader/NodeReaders.h) and
// add one line to the table in reader/NodeTable.cpp.
#pragma once

#include <string>
#include <string_view>

namespace zov {

class Model;
class Node;

enum class NodeRole {
  kChild,  // in a children list or at the top level
  kAppearance,
  kMaterial,
  kTexture,
  kTextureTransform,
  kGeometry,
  kCoordinate,
  kColor,
  kNormal,
  kTextureCoordinate,
  kFontStyle,
  kAny,  // a prototype's field value, read before the place it takes is known
};

// Reads the body of the node whose keyword is the current token and returns
// the node built (registered with the model), or null when it builds none.
// `name` is the DEF name, or empty for a generated one; `level` is the
// grouping depth the node stands at (0 for the top level).
using NodeReader = Node* (*)(Model& model, const std::string& name, int level);

struct NodeEntry {
  std::string_view keyword;
  NodeRole role;
  bool nests;
  NodeReader read;
};

// The entry for a keyword, or null.
const NodeEntry* FindNodeEntry(std::string_view keyword);

// Logs, once per model, that the grouping depth budget acted.
void ReportGroupingDepth(Model& model);

// Reads the node at the current token when its keyword plays `role` and the
// nesting budgets allow it; returns the node built or null. A keyword of
// another role, an unknown keyword or a node beyond the budgets is left to
// the caller's loop, which passes its body over.
Node* ReadNodeAt(Model& model, const std::string& name, NodeRole role, int level);

}  // namespace zov
