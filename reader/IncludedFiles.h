// The files one model reads besides its own, through Inline and
// EXTERNPROTO: each is read once per model, and the count of distinct files
// and their text in all are bounded (reader/ReaderBudgets.h).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zov {

class Model;
class Node;
class TokenStream;

class IncludedFiles {
 public:
  // Asks for one more file; false, with a log line once per model, when
  // the budget of files or of text is spent.
  bool MayReadAnother(Model& model);
  // Adds the text the stream has read to the budget.
  void Count(const TokenStream& stream);

  // What an Inline's file gave: its top-level nodes, shared by every
  // Inline that names the file again.
  struct InlinedFile {
    std::vector<Node*> roots;
    bool reading = true;
  };
  std::unordered_map<std::string, InlinedFile> inlined;  // by canonical path

 private:
  int files = 0;
  std::uint64_t bytes = 0;
};

}  // namespace zov
