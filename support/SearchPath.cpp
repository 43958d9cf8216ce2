#include "support/SearchPath.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace zov {

namespace {

std::vector<std::string> directories;

bool IsRemembered(const std::string& directory) {
  for (const std::string& known : directories) {
    if (known == directory) return true;
  }
  return false;
}

void RememberDirectory(const std::string& directory) {
  if (directories.size() >= static_cast<std::size_t>(kMaxSearchDirectories)) return;
  if (!IsRemembered(directory)) directories.push_back(directory);
}

// A directory opens like a file on this platform but holds no model or image,
// so it never counts as found.
bool TryOpen(const std::string& candidate, const char* mode) {
  if (candidate.size() > kMaxPathLength) return false;
  struct stat info {};
  if (stat(candidate.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return false;
  std::FILE* file = std::fopen(candidate.c_str(), mode);
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

void SplitPath(const std::string& path, std::string& directory, std::string& name) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    directory.clear();
    name = path;
    return;
  }
  directory = path.substr(0, slash + 1);
  name = path.substr(slash + 1);
  // A directory that does not fit a path buffer could never form a candidate.
  if (directory.size() <= kMaxPathLength) RememberDirectory(directory);
}

bool FindFile(std::string& path, const char* mode) {
  std::string directory;
  std::string name;
  SplitPath(path, directory, name);
  for (const std::string& known : directories) {
    const std::string candidate = known + name;
    if (candidate.size() > kMaxPathLength) continue;
    path = candidate;
    if (TryOpen(path, mode)) return true;
  }
  // Exporters write texture urls relative to the model ("textures/oak.png"):
  // such a path is also tried whole under each directory learnt before it.
  if (!directory.empty() && directory[0] != '/') {
    const std::string relative = directory + name;
    for (const std::string& known : directories) {
      if (known == directory) continue;
      const std::string candidate = known + relative;
      if (candidate.size() > kMaxPathLength) continue;
      path = candidate;
      if (TryOpen(path, mode)) return true;
    }
  }
  // A directory the full list could not take in.
  if (!directory.empty() && !IsRemembered(directory)) {
    path = directory + name;
    if (TryOpen(path, mode)) return true;
  }
  path = name;
  return TryOpen(path, mode);
}

int SearchDirectoryCount() { return static_cast<int>(directories.size()); }

const std::string& SearchDirectory(int index) { return directories.at(static_cast<std::size_t>(index)); }

void ResetSearchPath() { directories.clear(); }

}  // namespace zov
