// Token conventions shared by the top-level loop and every node reader:
// comments, brace and bracket depth, number conversion and texture file
// names.
#pragma once

#include <string>
#include <string_view>

#include "reader/TokenStream.h"

namespace zov {

// Counts the brace that the current token begins with (comments never are
// tokens). The empty value "{}" opens and closes at once and leaves the
// depth unchanged.
void TrackBraces(TokenStream& stream, int& depth);
// The same for square brackets; "[]" leaves the depth unchanged.
void TrackBrackets(TokenStream& stream, int& depth);

// Reads the next token that is not a comma: commas between the values of a
// field separate like white space.
void ReadValueToken(TokenStream& stream);

// Converts a number token, independent of the locale. Text that contains
// ".", "e" or "E" is read as a real (an optional sign, digits, a point,
// digits, an exponent; the conversion stops at the first character that
// cannot continue the number, so "2.5," gives 2.5). Other text is read as a
// decimal integer with an optional sign ("7,8" gives 7). Text that does not
// start with a number leaves the result unchanged and returns false.
bool ParseNumber(std::string_view text, float& result);
// Decimal or hexadecimal ("0x1F") integer with an optional sign; trailing
// characters are ignored.
bool ParseInteger(std::string_view text, int& result);

// Reads a texture url value: a quoted name, optionally inside "[" and "]"
// tokens of their own. Quotes are removed, at most 4096 characters kept; a
// name with a four-letter URL scheme ("http:", "file:") gives "".
std::string ReadFileName(TokenStream& stream);

}  // namespace zov
