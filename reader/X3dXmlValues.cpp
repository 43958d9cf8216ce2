/*
 * Turns X3D XML attribute values and names into classic-encoding text. ClassicValue writes a value
 * by its field kind, using Guess when the kind is unknown. Number text passes through a byte map,
 * so no value can write syntax of its own. Texts are quoted with their quotes and backslashes
 * escaped. WriteClassicValue sends plain numbers and lists through the sink's AppendMapped without
 * building a string. ClassicDefault gives a declared field's value by its type, and ClassicName
 * makes a name one word.
 */
#include "reader/X3dXmlValues.h"

#include <array>

#include "reader/TokenRules.h"
#include "reader/TokenStream.h"

namespace zov {

namespace {

// Guess calls a run of up to this many numbers one value and a longer run a list: "0 1 0 1.57" is
// kNumbers, "1 2 3 4 5" is kList.
constexpr std::size_t kMostNumbersOfOneValue = 4;  // a rotation or an RGBA colour

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Numbers and lists keep what numbers (decimal, hexadecimal, with
// exponents) and the words of boolean lists are made of, and the commas
// between them; anything else becomes a space, so no value can open a
// bracket, a brace, a text or a comment.
constexpr std::array<char, 256> MakeNumberCharacters() {
  std::array<char, 256> map{};
  for (int c = 0; c < 256; ++c) {
    const bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
                      c == '-' || c == '.' || c == ',';
    // Letters stay so that hexadecimal numbers, exponents and boolean words survive; "[1 2]"
    // becomes " 1 2 ".
    map[static_cast<std::size_t>(c)] = keep ? static_cast<char>(c) : ' ';
  }
  return map;
}
constexpr std::array<char, 256> kNumberCharacters = MakeNumberCharacters();

std::string NumberText(std::string_view value) {
  // Each byte of the value yields exactly one output byte, so the text keeps the value's length.
  std::string text(value.size(), ' ');
  for (std::size_t i = 0; i < value.size(); ++i) text[i] = kNumberCharacters[static_cast<unsigned char>(value[i])];
  return text;
}

void WriteNumberText(ClassicTextSink& sink, std::string_view value) {
  // Sinks that override AppendMapped map straight into their own text; the base version maps
  // through a 16384-byte block on the stack.
  sink.AppendMapped(value, kNumberCharacters.data());
}

// "true" and "false" as the classic encoding writes them, word by word.
std::string BooleanWords(std::string text) {
  // Only whole runs of letters are compared, so "trueish" stays as it is, while "true,false 1"
  // becomes "TRUE,FALSE 1".
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z')))
      ++end;
    if (end == i) {
      out.push_back(text[i++]);
      continue;
    }
    const std::string word = text.substr(i, end - i);
    out += word == "true" ? "TRUE" : word == "false" ? "FALSE" : word;
    i = end;
  }
  return out;
}

// An MFString value: its quoted texts as they stand (escapes included);
// anything between them but white space and commas is dropped, and a text
// left open is closed.
std::string QuotedTexts(std::string_view value) {
  std::string text;
  bool inText = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (inText) {
      if (c == '\\') {
        if (i + 1 == value.size()) break;  // a lone backslash would escape the closing quote
        text.push_back(c);
        text.push_back(value[++i]);
        continue;
      }
      text.push_back(c);
      if (c == '"') inText = false;
    } else if (c == '"') {
      text.push_back(c);
      inText = true;
    } else {
      // Anything outside quotes but white space and commas becomes a space, so stray brackets or
      // braces cannot reach the classic text.
      text.push_back(IsSpace(c) || c == ',' ? c : ' ');
    }
  }
  if (inText) text.push_back('"');
  return text;
}

// Splits on white space and commas, and every token must parse as a number; "1, 2 3" gives count 3
// and true. Empty or blank input gives false.
bool AllNumbers(std::string_view value, std::size_t& count) {
  count = 0;
  std::size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && (IsSpace(value[i]) || value[i] == ',')) ++i;
    std::size_t end = i;
    while (end < value.size() && !IsSpace(value[end]) && value[end] != ',') ++end;
    if (end == i) break;
    float number = 0.0f;
    if (!ParseNumber(value.substr(i, end - i), number)) return false;
    ++count;
    i = end;
  }
  return count > 0;
}

// The order matters: a leading quote wins, then the four boolean words, then numbers, and anything
// else becomes one quoted text.
X3dFieldKind Guess(std::string_view value) {
  const std::string_view text = Trimmed(value);
  if (!text.empty() && text.front() == '"') return X3dFieldKind::kStrings;
  if (text == "true" || text == "false" || text == "TRUE" || text == "FALSE") return X3dFieldKind::kBool;
  std::size_t count = 0;
  if (AllNumbers(text, count)) return count <= kMostNumbersOfOneValue ? X3dFieldKind::kNumbers : X3dFieldKind::kList;
  return X3dFieldKind::kString;
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::string ClassicValue(X3dFieldKind kind, std::string_view value) {
  if (kind == X3dFieldKind::kUnknown) kind = Guess(value);
  switch (kind) {
    case X3dFieldKind::kBool: {
      const std::string_view text = Trimmed(value);
      // Only a leading t, T or 1 gives TRUE, so "yes", "0" and an empty value all give FALSE.
      const bool on = !text.empty() && (text[0] == 't' || text[0] == 'T' || text[0] == '1');
      return on ? "TRUE " : "FALSE ";
    }
    case X3dFieldKind::kNumbers:
      return NumberText(value) + " ";
    case X3dFieldKind::kList:
      // NumberText keeps letters, so BooleanWords can then turn an MFBool list's "true false" into
      // "TRUE FALSE".
      return "[ " + BooleanWords(NumberText(value)) + " ] ";
    case X3dFieldKind::kString:
      return Quoted(value) + " ";
    case X3dFieldKind::kStrings: {
      const std::string_view text = Trimmed(value);
      if (text.empty()) return "[ ] ";
      // Many files write a single text without its quotes.
      if (text.front() != '"') return "[ " + Quoted(text) + " ] ";
      return "[ " + QuotedTexts(text) + " ] ";
    }
    default:
      return "NULL ";
  }
}

void WriteClassicValue(ClassicTextSink& sink, X3dFieldKind kind, std::string_view value) {
  if (kind == X3dFieldKind::kUnknown) kind = Guess(value);
  // The search is case-sensitive; a value holding lowercase boolean words takes the string path,
  // so BooleanWords can capitalise them.
  const bool words = value.find("true") != std::string_view::npos || value.find("false") != std::string_view::npos;
  if (kind == X3dFieldKind::kNumbers && !words) {
    WriteNumberText(sink, value);
    sink.Append(" ");
  } else if (kind == X3dFieldKind::kList && !words) {
    sink.Append("[ ");
    WriteNumberText(sink, value);
    sink.Append(" ] ");
  } else {
    sink.Append(ClassicValue(kind, value));
  }
}

std::string ClassicDefault(std::string_view type) {
  switch (X3dKindOfType(type)) {
    case X3dFieldKind::kBool:
      return "FALSE ";
    case X3dFieldKind::kString:
      return "\"\" ";
    case X3dFieldKind::kNode:
      return "NULL ";
    case X3dFieldKind::kNumbers:
      break;
    default:
      return "[ ] ";
  }
  // Drops the two-letter prefix, so "SFVec3f" gives "Vec3f" and then "0 0 0 ".
  const std::string_view base = type.substr(2);
  if (base == "Rotation") return "0 0 1 0 ";
  if (base == "Vec2f" || base == "Vec2d") return "0 0 ";
  if (base == "Vec3f" || base == "Vec3d" || base == "Color" || base == "Image") return "0 0 0 ";
  if (base == "Vec4f" || base == "Vec4d" || base == "ColorRGBA") return "0 0 0 0 ";
  return "0 ";
}

std::string ClassicName(std::string_view name) {
  std::string word;
  for (const char c : name) {
    // A byte whose class is not kPlain, or a backslash, becomes '_'. An empty name gives "_", so a
    // word is always written where a name is expected.
    const bool breaks = ClassOf(c) != kPlain || c == '\\';
    word.push_back(breaks ? '_' : c);
  }
  return word.empty() ? "_" : word;
}

}  // namespace zov
