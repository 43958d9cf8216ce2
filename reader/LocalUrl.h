// Urls of Inline and EXTERNPROTO as local files.
#pragma once

#include <string>

namespace zov {

// The local path a url names, relative to the directory of the file that
// holds it; "file:" urls are local paths too. Empty for urls of any other
// scheme, which are never fetched. A "#fragment" is cut off (see Fragment).
std::string LocalPath(const std::string& url, const std::string& includingFile);
// The part after "#", or empty.
std::string Fragment(const std::string& url);

}  // namespace zov
