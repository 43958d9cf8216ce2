/*
 * Builds the model list from the files given and from a directory scan, and shortens its entries
 * into menu labels. A scan keeps names that match the suffix patterns in any case, sorts them,
 * caps their number and prefixes each with the directory. FillModelList puts the given files first
 * and falls back to the working directory when the model directory yields nothing. ListingStamp
 * lets a caller notice that a rescan might change the list. Labels are shortened against a
 * caller's fits test: leading directory parts are dropped first, then the file name is cut around
 * "..." by a binary search.
 */
#include "viewer/ModelList.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>

namespace zov {

ModelList modelList;

namespace {

constexpr const char* kEllipsis = "...";

bool MatchesSuffix(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size()) return false;
  // Both sides are compared in lower case, so "Box.WRL" matches ".wrl".
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

std::string Stamp(const std::string& directory) {
  struct stat info {};
  // A missing directory stamps as "missing;", so the stamp also changes when the directory
  // appears.
  if (stat(directory.c_str(), &info) != 0) return "missing;";
  // The nanosecond part makes two changes within one second differ, where the file system records
  // it.
  return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + ";";
}

// The name keeps as many of its first and last characters as fit around
// "..."; the end, which holds the extension, gets the larger half.
std::string CutName(const std::string& name, const std::function<bool(const std::string&)>& fits) {
  // The tail gets the extra character when kept is odd. For "abcdefgh" and kept 5: head is 2 and
  // tail is 3, giving "ab...fgh".
  const auto cut = [&](std::size_t kept) {
    const std::size_t head = kept / 2;
    return name.substr(0, head) + kEllipsis + name.substr(name.size() - (kept - head));
  };
  std::size_t low = 0;
  std::size_t high = name.size();  // cut(low) is the shortest label; find the longest that fits
  while (low < high) {
    // Rounding up makes low = middle always progress, so the loop ends. The search assumes that a
    // label which fails also fails when made longer.
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(cut(middle))) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  // When nothing fits, low stays 0 and "..." alone is returned.
  return cut(low);
}

}  // namespace

bool MatchesModelPattern(const std::string& name, const char* pattern) {
  // Empty names and names beginning with "." (which covers "." and "..") are rejected before any
  // pattern is tried.
  if (name.empty() || name[0] == '.') return false;
  std::istringstream patterns(pattern);
  std::string one;
  while (patterns >> one) {
    // A leading "*" is dropped, so "*.wrl.gz" is matched as the suffix ".wrl.gz"; a pattern
    // without "*" is used as a suffix as it is.
    if (MatchesSuffix(name, one[0] == '*' ? one.substr(1) : one)) return true;
  }
  return false;
}

bool ScanModelDirectory(const std::string& directory, const char* pattern, ModelList& list, std::string* problem) {
  list.entries.clear();
  // closedir runs on every return path.
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory.c_str()), closedir);
  if (!listing) {
    // errno is read at once, before any other call can change it.
    if (problem != nullptr) *problem = std::strerror(errno);
    return false;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string name = entry->d_name;
    // The sum must stay below 4097, so an entry holds at most 4096 characters.
    if (MatchesModelPattern(name, pattern) && directory.size() + name.size() < kModelEntrySize) {
      names.push_back(name);
    }
  }
  // readdir gives no fixed order. Sorting before truncation keeps the names that come first in
  // byte order, in which capitals come before lower case.
  std::sort(names.begin(), names.end());
  if (names.size() > static_cast<std::size_t>(kMaxListedModels)) names.resize(kMaxListedModels);
  for (const auto& name : names) list.entries.push_back(directory + name);
  return true;
}

void FillModelList(const ModelSource& source, ModelList& list, std::string& problem) {
  problem.clear();
  ModelList found;
  ScanModelDirectory(source.directory, kModelPattern, found, &problem);
  // The fallback scan reports no reason, so `problem` keeps the model directory's reason.
  if (found.Count() == 0) ScanModelDirectory(kFallbackModelDirectory, kModelPattern, found);
  list.entries = source.files;
  for (auto& entry : found.entries) {
    // Only identical strings count as duplicates.
    if (std::find(source.files.begin(), source.files.end(), entry) == source.files.end()) {
      list.entries.push_back(std::move(entry));
    }
  }
}

std::string ListingStamp(const ModelSource& source) {
  return Stamp(source.directory) + Stamp(kFallbackModelDirectory);
}

// Labels grow with every directory part put back, so parts are added from
// the file name outwards for as long as the label fits.
std::string MenuLabel(const std::string& entry, const std::function<bool(const std::string&)>& fits) {
  if (fits(entry)) return entry;
  const std::size_t slash = entry.rfind('/');
  if (slash == std::string::npos) return CutName(entry, fits);
  std::string label = kEllipsis + entry.substr(slash);
  // When even "..." plus the file name fails, the directory is dropped and only the file name is
  // cut.
  if (!fits(label)) return CutName(entry.substr(slash + 1), fits);
  std::size_t start = slash;
  while (start > 0) {
    // In "Modelle/sub/long.wrl" the label grows from ".../long.wrl" to ".../sub/long.wrl". No "/"
    // comes before "Modelle", so the loop stops there.
    const std::size_t previous = entry.rfind('/', start - 1);
    if (previous == std::string::npos) break;
    const std::string longer = kEllipsis + entry.substr(previous);
    if (!fits(longer)) break;
    label = longer;
    start = previous;
  }
  return label;
}

}  // namespace zov
