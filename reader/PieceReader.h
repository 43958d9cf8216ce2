// Reads the model's tokens as pieces: every "[", "]", "{" and "}" outside a
// quoted text is a piece of its own, whether or not the file glued it to
// its neighbours; comments are dropped. Prototype definitions and instance
// values are captured this way, so their text can be read again.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "reader/ProtoTable.h"

namespace zov {

class Model;

class PieceReader {
 public:
  explicit PieceReader(Model& owner) : model(owner) {}
  // The next piece; empty at the end of the tokens.
  std::string Next();
  // True when the last piece returned ends inside a quoted text.
  bool InText() const { return lastInText; }

  // The pieces of one value of the given VRML field type that starts with
  // `first` (already read): a bracketed list, a node (with DEF or USE), a
  // quoted text or a fixed number of numbers.
  Pieces Value(const std::string& type, const std::string& first);
  // Appends pieces up to and including the one that closes the bracket or
  // brace `open` (already appended).
  void Balanced(const std::string& open, Pieces& out);

 private:
  void Split(std::string_view token);

  Model& model;
  std::deque<std::pair<std::string, bool>> pending;
  bool inText = false;
  bool escaped = false;
  bool lastInText = false;
};

}  // namespace zov
