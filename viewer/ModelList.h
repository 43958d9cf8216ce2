// The model files offered in the "Modell laden" menu: the "*.wrl" files of
// one directory, each entry the directory (ending in "/") and the file name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zov {

constexpr int kMaxModels = 40;
constexpr std::size_t kModelEntrySize = 4097;  // an entry holds at most 4096 characters
constexpr std::size_t kDirectoryArgumentMax = 4096;
constexpr const char* kDefaultModelDirectory = "Modelle/";
constexpr const char* kFallbackModelDirectory = "./";
// Plain and gzip-compressed models; patterns are separated by spaces.
constexpr const char* kModelPattern = "*.wrl *.wrz *.wrl.gz";

struct ModelList {
  std::vector<std::string> entries;
  int Count() const { return static_cast<int>(entries.size()); }
};

extern ModelList modelList;

// "-dir DIR" as the first two arguments chooses DIR (a "/" is added when it
// does not end in one); every other command line, a DIR that is empty or
// longer than 4096 characters, gives "Modelle/".
std::string ChooseModelDirectory(int argc, char** argv);

// True when the name matches one of the space-separated patterns, each "*"
// followed by a suffix; names beginning with "." never match.
bool MatchesModelPattern(const std::string& name, const char* pattern);

// Lists the entries of the directory (which ends in "/") whose names match
// the patterns, sorted by name so that the menu is
// the same on every start, at most 40 of them. Names beginning with "." are
// hidden, as in a shell; a name whose entry would not fit 4096 characters is
// left out. The directory name is used literally, never as a pattern.
void ScanModelDirectory(const std::string& directory, const char* pattern, ModelList& list);

}  // namespace zov
