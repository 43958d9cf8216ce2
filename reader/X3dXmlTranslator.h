// X3D's XML encoding, read with expat and written out as the classic
// encoding's text, which the VRML97 reader then reads: one reader for field
// values, DEF/USE, prototypes and routes, whatever the encoding.
//
// The translation streams: each element is written as soon as expat hands
// it over, and nothing is kept of the document but the chain of open
// elements and the interfaces of the prototypes declared, so memory follows
// the text, not a document tree. Elements become nodes (DEF, USE and
// containerField as the classic encoding writes them; a child without
// containerField goes where its type goes by default), attributes become
// fields written by their type (X3dNodeTypes.h): lists in brackets, texts
// quoted, booleans as TRUE and FALSE; ProtoDeclare, ExternProtoDeclare,
// ProtoInstance, fieldValue, IS/connect, ROUTE, IMPORT and EXPORT become
// their statements, and the text in a Script (CDATA) joins its url.
//
// Hostile input: values are cleaned so that no attribute can write syntax
// of its own (a number list keeps only what numbers are made of, texts are
// quoted with their quotes escaped); elements deeper than the reader reads
// bodies are passed over with one log line; a DOCTYPE is never fetched and
// expat's protection against entity expansion stays on. Damaged XML ends
// the translation at the fault with a log line, and what was read before it
// is closed and drawn.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// Receives the classic text as it is made. Commit marks a point where all
// text before it can be read: never inside a word or a quoted text.
class ClassicTextSink {
 public:
  virtual ~ClassicTextSink() = default;
  virtual void Append(std::string_view text) = 0;
  // Appends `text` with each byte replaced by its entry in `map` (256
  // entries): the bulk of a large model, written in one pass where the sink
  // can.
  virtual void AppendMapped(std::string_view text, const char* map);
  virtual void Commit() {}
};

// Appends to a string.
class StringSink : public ClassicTextSink {
 public:
  explicit StringSink(std::string& into) : text(into) {}
  void Append(std::string_view more) override { text.append(more); }

 private:
  std::string& text;
};

class X3dXmlTranslator {
 public:
  explicit X3dXmlTranslator(ClassicTextSink& sink);
  ~X3dXmlTranslator();
  X3dXmlTranslator(const X3dXmlTranslator&) = delete;
  X3dXmlTranslator& operator=(const X3dXmlTranslator&) = delete;

  // Translates the next piece of the document (`last` for the final one).
  // Returns false once the document is found damaged; the text written so
  // far is then closed, and further pieces are ignored.
  bool Feed(std::string_view piece, bool last);
  // Ends the translation where it stands, closing what is open.
  void Close();
  // The log lines the translation has to tell (faults, budgets), in order.
  const std::vector<std::string>& Messages() const;

 private:
  class State;
  std::unique_ptr<State> state;
};

// Whether a text is an X3D XML document: after white space (and a
// byte-order mark) it starts with "<?xml" or "<X3D".
bool LooksLikeX3dXml(std::string_view text);

// Translates a whole document into `classic` (which starts with an X3D
// header line); the messages go to `messages`.
void TranslateX3dXml(std::string_view xml, std::string& classic, std::vector<std::string>& messages);

}  // namespace zov
