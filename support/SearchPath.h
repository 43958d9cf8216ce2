// File lookup along the directories learnt from earlier lookups.
//
// Every path looked up teaches its directory part (up to and including the
// last "/"); a later lookup tries its file name in every remembered directory,
// in the order they were learnt, and then the bare name in the working
// directory. This is how a texture named without a directory is found next to
// its model. At most ten directories are remembered for the whole run; a path
// whose directory is not among them is tried as written after them, before
// the bare name.
#pragma once

#include <string>

namespace zov {

constexpr std::size_t kMaxPathLength = 4096;  // paths and candidates, the system's limit
constexpr int kMaxSearchDirectories = 10;

// Splits a path into its directory part (with the final "/", or empty) and
// its file name, and remembers the directory.
void SplitPath(const std::string& path, std::string& directory, std::string& name);

// Looks the path up for the given fopen mode. On return `path` holds the last
// candidate tried: the path under which the file was found, or the bare file
// name when it was not. Candidates longer than 4096 characters are not tried.
bool FindFile(std::string& path, const char* mode);

// The directories remembered so far, in order.
int SearchDirectoryCount();
const std::string& SearchDirectory(int index);

// Forgets every remembered directory. Only tests use this.
void ResetSearchPath();

}  // namespace zov
