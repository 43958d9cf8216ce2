// Prototype texts: field values kept as text, and an instance's body text
// with its field values put in (reader/ProtoTable.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reader/ProtoTable.h"

namespace zov {

class Model;

// Appends a token to the text, one space after what is there.
void AppendToken(std::string& text, std::string_view token);

// Reads one value of the VRML field type (its first token is the next) and
// appends its tokens to `text`, counting them in `words`: a bracketed list,
// or one value of the single type (numbers, a quoted text, TRUE or FALSE, an
// image). Commas are left out, as the white space they are. A value "IS
// name" (a field whose value a body gives to a field of another kind) is
// passed over and gives no text.
void CaptureValueText(Model& model, const std::string& type, std::string& text, std::size_t& words);

// A non-node field value of an instance: its text, or none (the default).
struct TextValue {
  bool given = false;
  std::string text;
  std::size_t words = 0;
};

// The words an instance's body text holds once the values are put in.
std::size_t ExpandedWords(const ProtoDefinition& definition, const std::vector<TextValue>& values);

// The body's text with every "field IS name" of a field with a value that
// holds no nodes replaced by "field value" (the instance's or the default);
// "field IS name" of a node field stays for the readers to take the nodes;
// one of an event, or of a name the prototype does not declare, is left out.
std::string ExpandedText(const ProtoDefinition& definition, const std::vector<TextValue>& values);

}  // namespace zov
