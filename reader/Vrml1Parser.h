// Reads the text of a VRML 1.0 file (after its header line) into a tree.
//
// A node is "[DEF name] Keyword { fields children }" or "USE name". The
// field values are read by the field types the node table gives (or the
// node's own "fields" description); every other word followed by "{" starts
// a child node, and anything else is passed over token by token. A USE
// names the latest node of that name whose body is read; a node still being
// read is refused, so the tree stays acyclic. Nodes deeper than the
// grouping depth are passed over with their braces and one log line.
#pragma once

#include "reader/Vrml1Tree.h"

namespace zov {

class Model;

// Reads the rest of the model's current text into `tree`.
void ParseVrml1(Model& model, Vrml1Tree& tree);

}  // namespace zov
