// The loop every braced node body is read with.
//
// Each pass reads a token and counts its brace (comments are white space to
// the token stream). The body's "{" raises the count to 1 and its matching "}" brings it
// back to 0, which ends the loop; every token in between is handed to the
// dispatch function, which compares it with the node's field names. Tokens no
// field matches (unsupported fields and their values) are simply passed over,
// with their braces still counted, so unknown syntax is skipped without any
// knowledge of it. A first token "{}" is an empty body. X3D's metadata field
// is passed over with its node.
#pragma once

#include <string>

#include "reader/FieldValues.h"
#include "reader/Model.h"
#include "reader/NodeReaders.h"
#include "reader/NodeTable.h"
#include "reader/TokenRules.h"

namespace zov {

// nameBuffer, when given, is cleared before each dispatch (a node read from
// it then gets a generated name); a DEF in a field fills it.
template <class Dispatch>
void ReadBody(Model& model, std::string* nameBuffer, Dispatch dispatch) {
  int depth = 0;
  while (!model.AtEnd()) {
    model.ReadToken();
    TrackBraces(model.Stream(), depth);
    if (nameBuffer != nullptr) nameBuffer->clear();
    if (depth <= 0) return;
    if (depth == 1 && ReadBodyStatement(model)) continue;  // PROTO, EXTERNPROTO, ROUTE among the fields
    if (model.TokenIs("metadata")) {
      // X3D metadata (MetadataString, MetadataSet, ...) is passed over whole,
      // so nothing in it is read as a field of the node.
      SkipNodeField(model);
      continue;
    }
    dispatch();
  }
}

// Reads `count` number tokens into values; tokens that are not numbers leave
// the value as it was.
template <std::size_t N>
void ReadNumbers(Model& model, float (&values)[N]) {
  for (float& value : values) {
    ReadValueToken(model.Stream());
    ParseNumber(model.Stream().Token(), value);
  }
}

// Where a field or list holds a node, its value starts with "USE name", or
// with a keyword optionally preceded by "DEF name".
struct NodeValue {
  bool isUse = false;
  Node* used = nullptr;  // the node a USE names; nullptr when it is refused
};

// Takes the value at the current token: a USE is resolved, and so is "IS
// name" in a prototype's body, to the first node of the instance's field; a
// DEF name goes to nameBuffer and the keyword after it is read, so that the
// current token is the keyword for the caller to dispatch on.
NodeValue TakeNodeValue(Model& model, std::string& nameBuffer);

// The same for the value of a field: its first token is read here.
inline NodeValue ReadNodeValue(Model& model, std::string& nameBuffer) {
  model.ReadToken();
  return TakeNodeValue(model, nameBuffer);
}

// Reads the value of a field that holds one node of the given role. A USE
// that names a node is handed to `useNode`; otherwise a keyword of that role
// is read through the node table and the node built is handed to `takeNode`.
// Other keywords are consumed; their bodies are passed over by the caller's
// body loop.
template <class UseNode, class TakeNode>
void ReadNodeField(Model& model, std::string& nameBuffer, NodeRole role, int level, UseNode useNode,
                   TakeNode takeNode) {
  const NodeValue value = ReadNodeValue(model, nameBuffer);
  if (value.isUse) {
    if (value.used != nullptr) useNode(value.used);
  } else if (Node* node = ReadNodeAt(model, nameBuffer, role, level)) {
    takeNode(node);
  }
}

}  // namespace zov
