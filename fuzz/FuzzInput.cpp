#include "FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/MessageLog.h"
#include "support/SearchPath.h"

namespace zov {

void StartFuzzInput() {
  static const bool moved = [] {
    char pattern[] = "/tmp/zov-fuzz-XXXXXX";
    return mkdtemp(pattern) != nullptr && chdir(pattern) == 0;
  }();
  if (!moved) std::abort();
  ResetMessageLog();
  ResetSearchPath();
}

std::string WriteFuzzInput(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return name;
}

}  // namespace zov
