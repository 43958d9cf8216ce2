#include "viewer/ModelList.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

namespace zov {

ModelList modelList;

std::string ChooseModelDirectory(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "-dir") != 0) return kDefaultModelDirectory;
  const std::string directory = argv[2];
  if (directory.empty() || directory.size() > kDirectoryArgumentMax) return kDefaultModelDirectory;
  return directory.back() == '/' ? directory : directory + "/";
}

namespace {

bool MatchesSuffix(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size()) return false;
  return name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool MatchesModelPattern(const std::string& name, const char* pattern) {
  if (name.empty() || name[0] == '.') return false;
  std::istringstream patterns(pattern);
  std::string one;
  while (patterns >> one) {
    if (MatchesSuffix(name, one[0] == '*' ? one.substr(1) : one)) return true;
  }
  return false;
}

void ScanModelDirectory(const std::string& directory, const char* pattern, ModelList& list) {
  list.entries.clear();
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory.c_str()), closedir);
  if (!listing) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (MatchesModelPattern(name, pattern) && directory.size() + name.size() < kModelEntrySize) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  if (names.size() > static_cast<std::size_t>(kMaxModels)) names.resize(kMaxModels);
  for (const auto& name : names) list.entries.push_back(directory + name);
}

}  // namespace zov
