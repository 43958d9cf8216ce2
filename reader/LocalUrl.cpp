#include "reader/LocalUrl.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace zov {

namespace {

// The part of a url before ":" when it is a scheme (letters, digits, "+",
// "-", "."; at least two characters, so that a drive letter is no scheme).
std::string SchemeOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon < 2) return "";
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return "";
  }
  return url.substr(0, colon);
}

}  // namespace

std::string LocalPath(const std::string& url, const std::string& includingFile) {
  std::string local = url;
  const std::string scheme = SchemeOf(url);
  if (scheme == "file") {
    local = url.substr(5);
    // "file://host/path" and "file:///path" name /path.
    if (local.rfind("//", 0) == 0) {
      const std::size_t slash = local.find('/', 2);
      local = slash == std::string::npos ? local.substr(2) : local.substr(slash);
    }
  } else if (!scheme.empty()) {
    return "";
  }
  // A "#fragment" names a place inside the file; the file is read whole.
  local = local.substr(0, local.find('#'));
  if (local.empty()) return "";
  const fs::path file(local);
  if (file.is_absolute()) return file.string();
  return (fs::path(includingFile).parent_path() / file).string();
}

std::string Fragment(const std::string& url) {
  const std::size_t hash = url.find('#');
  return hash == std::string::npos ? "" : url.substr(hash + 1);
}

}  // namespace zov
