// The model files offered in the "Modell laden" menu: the files named on the
// command line, then the model files of one directory, each of those the
// directory (ending in "/") and the file name.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zov {

constexpr std::size_t kModelEntrySize = 4097;  // an entry holds at most 4096 characters
constexpr std::size_t kDirectoryArgumentMax = 4096;
// A directory listing keeps the first of its models, sorted by name.
constexpr int kMaxListedModels = 10000;
constexpr const char* kDefaultModelDirectory = "Modelle/";
constexpr const char* kFallbackModelDirectory = "./";
// The file names the menu and zov-render list, as patterns separated by
// spaces, matched in upper or lower case: VRML and X3D models, plain and
// gzip-compressed.
constexpr const char* kModelPattern =
    "*.wrl *.wrz *.wrl.gz *.vrml *.vrml.gz *.x3dv *.x3dvz *.x3dv.gz *.x3d *.x3dz *.x3d.gz";

struct ModelList {
  std::vector<std::string> entries;
  int Count() const { return static_cast<int>(entries.size()); }
};

extern ModelList modelList;

// Where the list comes from: the files given, and the model directory
// (ending in "/").
struct ModelSource {
  std::vector<std::string> files;
  std::string directory = kDefaultModelDirectory;
};

// True when the name matches one of the space-separated patterns, each "*"
// followed by a suffix, in upper or lower case; names beginning with "."
// never match.
bool MatchesModelPattern(const std::string& name, const char* pattern);

// Lists the entries of the directory (which ends in "/") whose names match
// the patterns, sorted by name so that the menu is the same on every start,
// at most kMaxListedModels of them. Names beginning with "." are hidden, as
// in a shell; a name whose entry would not fit 4096 characters is left out.
// The directory name is used literally, never as a pattern. False, with the
// system's reason in `problem` when it is given, when the directory cannot
// be read.
bool ScanModelDirectory(const std::string& directory, const char* pattern, ModelList& list,
                        std::string* problem = nullptr);

// The files given, in their order, then the models of the directory that are
// not among them; when the directory holds no model, those of the working
// directory instead. `problem` says why the directory could not be read
// (empty when it could).
void FillModelList(const ModelSource& source, ModelList& list, std::string& problem);

// Changes whenever a model could have been added to or removed from the
// directories FillModelList reads: their modification times, or that they
// are missing.
std::string ListingStamp(const ModelSource& source);

// The menu label of an entry: the entry itself when `fits` accepts it;
// otherwise "..." and as much of the directory's end as fits before the
// file name, and a file name too long even alone keeps its beginning and
// its end around "...".
std::string MenuLabel(const std::string& entry, const std::function<bool(const std::string&)>& fits);

}  // namespace zov
