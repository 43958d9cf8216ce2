/*
 * Turns the model stream's tokens into pieces and gathers the pieces of one field value. Split
 * cuts each token and queues its pieces in `pending`; Next refills that queue from the stream and
 * hands out one piece at a time. Balanced and Value build on Next. `inText` and `escaped` carry
 * across tokens, so a quoted text that holds white space is rebuilt from several tokens.
 */
#include "reader/PieceReader.h"

#include "reader/Model.h"

namespace zov {

namespace {

bool IsBracket(char c) { return c == '[' || c == ']' || c == '{' || c == '}'; }

// Numbers in one value of the fixed-size field types.
int NumbersOf(const std::string& type) {
  const std::string base = type.size() > 2 ? type.substr(2) : type;
  if (base == "Vec2f") return 2;
  if (base == "Vec3f" || base == "Color") return 3;
  if (base == "Rotation") return 4;
  return 1;
}

}  // namespace

void PieceReader::Split(std::string_view token) {
  std::string current;
  const auto flush = [&] {
    // The flag stored with a piece says whether that piece still ends inside a quoted text.
    if (!current.empty()) pending.emplace_back(current, inText);
    current.clear();
  };
  for (const char c : token) {
    if (inText) {
      current.push_back(c);
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      current.push_back(c);
      inText = true;
    } else if (c == ',') {
      flush();  // commas separate values as white space does
    } else if (IsBracket(c)) {
      flush();
      pending.emplace_back(std::string(1, c), false);
    } else {
      current.push_back(c);
    }
  }
  flush();
}

std::string PieceReader::Next() {
  while (pending.empty()) {
    if (!model.Stream().ReadToken()) return "";
    const std::string_view token = model.Stream().Token();
    // A '#' is a comment only outside a quoted text; inside one it stays part of the text.
    if (!inText && !token.empty() && token[0] == '#') {
      model.Stream().SkipRestOfLine();
      continue;
    }
    Split(token);
    // When the stream is at its end and nothing was split, the empty piece signals the end.
    if (model.AtEnd() && pending.empty()) return "";
  }
  std::string piece = std::move(pending.front().first);
  lastInText = pending.front().second;
  pending.pop_front();
  return piece;
}

void PieceReader::Balanced(const std::string& open, Pieces& out) {
  int depth = 1;
  (void)open;
  while (depth > 0) {
    std::string piece = Next();
    if (piece.empty()) return;
    // A bracket piece that ends inside a quoted text, such as "[" within a string, does not change
    // the depth.
    if (!lastInText && piece.size() == 1) {
      if (piece[0] == '[' || piece[0] == '{') ++depth;
      if (piece[0] == ']' || piece[0] == '}') --depth;
    }
    out.push_back(std::move(piece));
  }
}

Pieces PieceReader::Value(const std::string& type, const std::string& first) {
  Pieces value{first};
  if (first.empty()) return {};
  if (first == "[" || first == "{") {
    Balanced(first, value);
    return value;
  }
  const bool nodeType = type == "SFNode" || type == "MFNode";
  if (nodeType) {
    if (first == "NULL") return value;
    if (first == "USE") {
      value.push_back(Next());
      return value;
    }
    std::string keyword = first;
    if (first == "DEF") {
      value.push_back(Next());
      keyword = Next();
      value.push_back(keyword);
    }
    std::string open = Next();
    value.push_back(open);
    if (open == "{") Balanced(open, value);
    return value;
  }
  if (first[0] == '"') {
    // Each piece is taken until one ends outside the text: "a b" arrives as `"a` and then `b"`.
    while (lastInText) {
      std::string piece = Next();
      if (piece.empty()) break;
      value.push_back(std::move(piece));
    }
    return value;
  }
  // For example, SFRotation with first "0" reads three more pieces, four numbers in all.
  for (int i = 1; i < NumbersOf(type); ++i) value.push_back(Next());
  return value;
}

}  // namespace zov
