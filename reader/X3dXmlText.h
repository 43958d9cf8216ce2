// Where an opened model text turns out to be X3D's XML encoding, it is
// replaced by its translation into the classic encoding (X3dXmlTranslator.h),
// so every reader of model texts (the model file, Inline, EXTERNPROTO)
// reads XML files as it reads classic ones.
#pragma once

#include "reader/TokenStream.h"

namespace zov {

// When the stream's text is an X3D XML document, serves its translation in
// its place (from the start, header line included) as a thread makes it;
// the log lines of the translation are the stream's SourceMessages once it
// is read. False for any other text, which is left as it is.
bool TranslateXmlText(TokenStream& stream);

}  // namespace zov
