/*
 * Turns token text into values under the reader's conventions: brace and bracket depth from the
 * current token, comma-skipping value reads, integer and real conversion through std::from_chars
 * (so the locale plays no part), and texture file names. ParseNumber sends text with no point or
 * exponent, and any hexadecimal text, through ParseInteger. ParseInteger tries a short decimal
 * path first, then a 64-bit general path whose result it clamps to int. None of these functions
 * keeps state between calls.
 */
#include "reader/TokenRules.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace zov {

namespace {

// ReadFileName cuts longer names to this length.
constexpr std::size_t kMaxFileNameLength = 4096;  // the system's path limit

// Only the current token's first character counts, so one call moves the depth by at most one; a
// two-character token that is exactly the pair, such as "{}", is passed over.
void Track(TokenStream& stream, int& depth, char open, char close) {
  const std::string_view token = stream.Token();
  if (token.size() == 2 && token[0] == open && token[1] == close) return;
  if (stream.FirstChar() == open) ++depth;
  if (stream.FirstChar() == close) --depth;
}

// Chooses the real path in ParseNumber; hexadecimal text can hold "e" or "E" as well, so
// ParseNumber checks for it separately.
bool LooksReal(std::string_view text) { return text.find_first_of(".eE") != std::string_view::npos; }

// std::from_chars takes no leading '+', so one is dropped; "+-5" keeps its plus and then fails to
// convert, and a lone "+" stays as it is.
std::string_view WithoutPlus(std::string_view text) {
  if (!text.empty() && text[0] == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
  return text;
}

}  // namespace

// Stops at the first token that is not a comma, or when the end is reached after a comma, which
// then stays the current token.
void ReadValueToken(TokenStream& stream) {
  stream.ReadToken();
  while (stream.Is(",") && !stream.AtEnd()) stream.ReadToken();
}

void TrackBraces(TokenStream& stream, int& depth) { Track(stream, depth, '{', '}'); }

void TrackBrackets(TokenStream& stream, int& depth) { Track(stream, depth, '[', ']'); }

namespace {

// "0x1F" and "-0x1F": VRML writes integers in hexadecimal this way.
std::errc ParseHexadecimal(std::string_view text, std::int64_t& value) {
  // Called only where IsHexadecimal holds, so after the sign the two characters "0x" remain to
  // drop; the magnitude is read in base 16 and then negated, so "-0x1F" gives -31.
  const bool negative = text[0] == '-';
  if (negative) text.remove_prefix(1);
  text.remove_prefix(2);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  (void)end;
  if (negative) value = -value;
  return error;
}

bool IsHexadecimal(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  // At least one character must follow the prefix, so "0x" alone is not hexadecimal.
  return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Up to nine decimal digits with an optional minus, as index lists are
// written: read without the general path. False for anything else.
bool ParseShortDecimal(std::string_view text, int& result) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  // Nine digits at most keep the value below 10^9, which fits in int; empty text and a lone "-"
  // are refused.
  if (text.size() == first || text.size() - first > 9) return false;
  int value = 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    // In unsigned arithmetic a byte below '0' wraps to a large value, so one comparison rejects
    // every non-digit, "+" included.
    const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (digit > 9) return false;
    value = value * 10 + static_cast<int>(digit);
  }
  result = negative ? -value : value;
  return true;
}

}  // namespace

bool ParseInteger(std::string_view text, int& result) {
  // Text the short path refuses, trailing characters included, goes on to the general path, where
  // from_chars stops at the first non-digit: "7,8" gives 7.
  if (ParseShortDecimal(text, result)) return true;
  text = WithoutPlus(text);
  std::int64_t value = 0;
  std::errc error{};
  if (IsHexadecimal(text)) {
    error = ParseHexadecimal(text, value);
  } else {
    error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
  }
  // Too large even for 64 bits: clamped by the sign of the text.
  if (error == std::errc::result_out_of_range) {
    value =
        (!text.empty() && text[0] == '-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  } else if (error != std::errc()) {
    return false;
  }
  // Clamps values that fit in 64 bits but not in int: "3000000000" gives the int maximum.
  if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) value = std::numeric_limits<int>::min();
  result = static_cast<int>(value);
  return true;
}

bool ParseNumber(std::string_view text, float& result) {
  // Integer-looking text and hexadecimal go through ParseInteger, so "0x1E", though it holds an
  // "E", gives 30.
  if (!LooksReal(text) || IsHexadecimal(WithoutPlus(text))) {
    int value = 0;
    if (!ParseInteger(text, value)) return false;
    result = static_cast<float>(value);
    return true;
  }
  text = WithoutPlus(text);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // from_chars refuses what the C conversion turns into an infinity or a
    // zero; both are plain numbers to a model file.
    const bool negative = !text.empty() && text[0] == '-';
    // A minus after the exponent letter marks an underflow such as "1e-50", which gives a signed
    // zero; otherwise, as with "1e50", the result is an infinity with the text's sign.
    const bool tiny = text.find_first_of("eE") != std::string_view::npos &&
                      text.find('-', text.find_first_of("eE")) != std::string_view::npos;
    result =
        tiny ? (negative ? -0.0f : 0.0f)
             : (negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity());
    return true;
  }
  if (error != std::errc()) return false;
  result = value;
  return true;
}

std::string ReadFileName(TokenStream& stream) {
  std::string token = stream.ReadRawToken(std::string::npos);
  // With brackets the name is the token after "["; one more token is then read and dropped as the
  // closing bracket, whatever it is.
  const bool bracketed = token == "[";
  if (bracketed) token = stream.ReadRawToken(std::string::npos);
  std::string name;
  // Every double quote is removed, wherever it stands in the token.
  for (char c : token) {
    if (c != '"') name.push_back(c);
  }
  if (bracketed) stream.ReadRawToken(std::string::npos);
  if (name.size() > kMaxFileNameLength) name.resize(kMaxFileNameLength);
  // A ':' at index 4 marks a four-letter scheme such as "http:" and empties the name.
  if (name.size() >= 5 && name[4] == ':') name.clear();
  return name;
}

}  // namespace zov
