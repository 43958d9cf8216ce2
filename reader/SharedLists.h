// Display lists of shared subgraphs: a node that USE places more than once
// is compiled once into a list of its own, and every place it is drawn calls
// that list, so a model that repeats one part a thousand times stores the
// part once and draws fast. Lists are compiled innermost first, before the
// model's own list (lists cannot be compiled inside each other).
#pragma once

namespace zov {

class Model;

// Compiles the list of every shared node reachable from the roots. A node
// that holds a LOD is drawn in place (its level is chosen from where it is
// drawn), and so is one that holds a face set drawn from buffer objects (its
// buffers are shared instead).
void CompileSharedLists(Model& model);

}  // namespace zov
