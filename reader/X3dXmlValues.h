// Attribute values of X3D's XML encoding written as classic field values
// (X3dXmlTranslator.h). Every function returns text that is safe to place
// between other tokens: it opens nothing it does not close.
#pragma once

#include <string>
#include <string_view>

#include "reader/X3dNodeTypes.h"
#include "reader/X3dXmlTranslator.h"

namespace zov {

// The value of a field of the given kind, followed by a space. A kind the
// table does not know is guessed from the value: quoted texts are a list of
// texts, "true"/"false" a boolean, up to four numbers a single value, more a
// list, anything else a text.
std::string ClassicValue(X3dFieldKind kind, std::string_view value);
// The same, appended to the sink without copies of the value (numbers and
// lists, which hold the bulk of a large model, are cleaned in one pass).
void WriteClassicValue(ClassicTextSink& sink, X3dFieldKind kind, std::string_view value);

// The default value a prototype or Script field of the given type takes
// when its declaration gives none.
std::string ClassicDefault(std::string_view type);

// A name (DEF, USE, a prototype, a field) as one word of the classic text:
// white space, punctuation, quotes, a leading "#" and backslashes become
// "_".
std::string ClassicName(std::string_view name);

// A text in quotes, its quotes and backslashes escaped.
std::string Quoted(std::string_view text);

}  // namespace zov
