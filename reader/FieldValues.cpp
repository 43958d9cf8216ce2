#include "reader/FieldValues.h"

#include <string_view>

#include "reader/Model.h"
#include "reader/TokenRules.h"

namespace zov {

namespace {

// Reads the next token (comments are never tokens).
std::string_view NextValueToken(Model& model) {
  model.ReadToken();
  return model.Stream().Token();
}

// Hands each comma-separated piece of a token to `take`.
template <class Take>
void TakePieces(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    if (!piece.empty()) take(piece);
    if (comma == std::string_view::npos) return;
    text.remove_prefix(comma + 1);
  }
}

// Takes one character of a quoted text into `text`: a backslash takes the
// character after it literally. Returns true at the closing quote.
bool TakeQuotedChar(char c, std::string& text, bool& escaped) {
  if (escaped) {
    text.push_back(c);
    escaped = false;
  } else if (c == '\\') {
    escaped = true;
  } else if (c == '"') {
    return true;
  } else {
    text.push_back(c);
  }
  return false;
}

}  // namespace

std::vector<float> ReadNumberList(Model& model, int width) {
  std::vector<float> values;
  const auto take = [&](std::string_view piece) {
    float number = 0.0f;
    if (ParseNumber(piece, number)) values.push_back(number);
  };
  std::string_view token = NextValueToken(model);
  if (token.empty() || token[0] != '[') {
    // A single entry without brackets.
    TakePieces(token, take);
    while (static_cast<int>(values.size()) < width && !model.AtEnd()) {
      token = NextValueToken(model);
      float number = 0.0f;
      if (!ParseNumber(token, number)) break;
      values.push_back(number);
    }
    values.resize(values.size() / static_cast<std::size_t>(width) * static_cast<std::size_t>(width));
    return values;
  }
  token.remove_prefix(1);
  while (true) {
    const std::size_t close = token.find(']');
    TakePieces(token.substr(0, close), take);
    if (close != std::string_view::npos || model.AtEnd()) break;
    token = NextValueToken(model);
    while (!token.empty() && token[0] == '[') token.remove_prefix(1);
  }
  // A last entry left incomplete is dropped.
  values.resize(values.size() / static_cast<std::size_t>(width) * static_cast<std::size_t>(width));
  return values;
}

void ReadNumberField(Model& model, float& value) { ParseNumber(NextValueToken(model), value); }

void ReadIntegerField(Model& model, int& value) { ParseInteger(NextValueToken(model), value); }

Vec3f ReadVectorField(Model& model) {
  float v[3] = {0.0f, 0.0f, 0.0f};
  for (float& c : v) ParseNumber(NextValueToken(model), c);
  return {v[0], v[1], v[2]};
}

void ReadBoolField(Model& model, bool& value) {
  const std::string_view token = NextValueToken(model);
  if (token == "TRUE") value = true;
  if (token == "FALSE") value = false;
}

std::string ReadTextField(Model& model) {
  std::string_view token = NextValueToken(model);
  if (token.empty() || token[0] != '"') return std::string(token);
  std::string text;
  token.remove_prefix(1);
  while (true) {
    bool escaped = false;  // a backslash at the end of a token escapes nothing
    for (const char c : token) {
      if (TakeQuotedChar(c, text, escaped)) return text;
    }
    if (model.AtEnd()) return text;
    model.ReadToken();
    token = model.Stream().Token();
    text.push_back(' ');
  }
}

std::vector<std::string> ReadTextList(Model& model) {
  std::vector<std::string> texts;
  std::string_view token = NextValueToken(model);
  const bool bracketed = !token.empty() && token[0] == '[';
  if (bracketed) token.remove_prefix(1);
  std::string text;
  bool inText = false;
  bool escaped = false;
  while (true) {
    for (const char c : token) {
      if (inText) {
        if (TakeQuotedChar(c, text, escaped)) {
          texts.push_back(text);
          inText = false;
          if (!bracketed) return texts;
        }
      } else if (c == '"') {
        text.clear();
        inText = true;
      } else if (c == ']') {
        return texts;
      }
    }
    if (model.AtEnd() || (!bracketed && !inText)) return texts;
    if (inText) text.push_back(' ');
    model.ReadToken();
    token = model.Stream().Token();
  }
}

void SkipNodeField(Model& model) {
  std::string_view token = NextValueToken(model);
  if (token == "NULL") return;
  if (token == "USE") {
    model.ReadToken();
    return;
  }
  if (token == "DEF") {
    model.ReadToken();
    model.ReadToken();
  }
  // The keyword; the body follows.
  int depth = 0;
  do {
    model.ReadToken();
    TrackBraces(model.Stream(), depth);
  } while (depth > 0 && !model.AtEnd());
}

}  // namespace zov
