// The loop every braced node body is read with.
//
// Each pass reads a token and counts its brace (comments are removed on the
// way). The body's "{" raises the count to 1 and its matching "}" brings it
// back to 0, which ends the loop; every token in between is handed to the
// dispatch function, which compares it with the node's field names. Tokens no
// field matches (unsupported fields and their values) are simply passed over,
// with their braces still counted, so unknown syntax is skipped without any
// knowledge of it. A first token "{}" is an empty body.
#pragma once

#include <string>

#include "reader/Model.h"
#include "reader/TokenRules.h"

namespace zov {

// nameBuffer, when given, receives a fresh generated name before each
// dispatch; readers whose fields create nodes name them from it.
template <class Dispatch>
void ReadBody(Model& model, std::string* nameBuffer, Dispatch dispatch) {
  int depth = 0;
  while (!model.AtEnd()) {
    model.ReadToken();
    TrackBraces(model.Stream(), depth);
    if (nameBuffer != nullptr) *nameBuffer = model.MakeInstanceName();
    if (depth <= 0) return;
    dispatch();
  }
}

// Reads `count` number tokens into values; tokens that are not numbers leave
// the value as it was.
template <std::size_t N>
void ReadNumbers(Model& model, float (&values)[N]) {
  for (float& value : values) {
    model.ReadToken();
    ParseNumber(model.Stream().Token(), value);
  }
}

}  // namespace zov
