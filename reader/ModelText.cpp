#include "reader/ModelText.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "support/HugePageHeap.h"

namespace zov {

namespace {

std::size_t PageSize() {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

// The size of a regular file, or 0 when it is none (then it is read to its
// end in growing steps).
std::size_t ExpectedSize(int file) {
  struct stat info {};
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return 0;
  return static_cast<std::size_t>(info.st_size);
}

}  // namespace

ModelText::ModelText(ModelText&& other) noexcept
    : mapped(std::exchange(other.mapped, nullptr)),
      capacity(std::exchange(other.capacity, 0)),
      size(std::exchange(other.size, 0)),
      released(std::exchange(other.released, 0)),
      owned(std::move(other.owned)),
      source(std::move(other.source)) {
  other.owned.clear();
}

ModelText& ModelText::operator=(ModelText&& other) noexcept {
  if (this != &other) {
    Clear();
    mapped = std::exchange(other.mapped, nullptr);
    capacity = std::exchange(other.capacity, 0);
    size = std::exchange(other.size, 0);
    released = std::exchange(other.released, 0);
    owned = std::move(other.owned);
    source = std::move(other.source);
    other.owned.clear();
  }
  return *this;
}

bool ModelText::ReadFile(const std::string& path) {
  Clear();
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  // One byte more than the file holds, so the read that finds its end has
  // room and the mapping need not grow for it.
  bool mappedAll = Grow(ExpectedSize(file) + 1);
  while (mappedAll) {
    if (size == capacity && !(mappedAll = Grow(capacity * 2))) break;
    const ssize_t got = read(file, mapped + size, capacity - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the end, or a read error: the text read so far is kept
    size += static_cast<std::size_t>(got);
  }
  close(file);
  if (!mappedAll) Clear();
  return mappedAll;
}

// Maps (or remaps) at least `wanted` bytes; the text already read is kept.
// A large mapping is a whole number of blocks, so the system places it on a
// huge-page boundary.
bool ModelText::Grow(std::size_t wanted) {
  const std::size_t unit = wanted < kTextBlockSize ? PageSize() : kTextBlockSize;
  if (wanted > SIZE_MAX - unit) return false;
  const std::size_t length = (wanted + unit - 1) / unit * unit;
  void* area = mapped == nullptr
                   ? mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                   : mremap(mapped, capacity, length, MREMAP_MAYMOVE);
  if (area == MAP_FAILED) return false;
  mapped = static_cast<char*>(area);
  capacity = length;
  if (length >= kTextBlockSize && HugePagesWanted()) madvise(mapped, length, MADV_HUGEPAGE);
  return true;
}

char* ModelText::RoomFor(std::size_t wanted) {
  if (source != nullptr || wanted > SIZE_MAX - size) return nullptr;
  if (capacity - size < wanted && !Grow(std::max(size + wanted, capacity * 2))) return nullptr;
  return mapped + size;
}

void ModelText::Take(std::string&& text) {
  Clear();
  owned = std::move(text);
}

void ModelText::TakeSource(std::unique_ptr<TextSource> given) {
  Clear();
  source = std::move(given);
  const std::string_view made = source->Made();
  mapped = const_cast<char*>(made.data());
  size = made.size();
}

bool ModelText::WaitForMore(std::size_t have) {
  if (source == nullptr) return false;
  size = source->WaitBeyond(have).size();
  return size > have;
}

std::vector<std::string> ModelText::SourceMessages() {
  return source == nullptr ? std::vector<std::string>() : source->Messages();
}

void ModelText::Clear() {
  // A source's memory is its own; it goes with the source.
  if (mapped != nullptr && source == nullptr) munmap(mapped, capacity);
  source.reset();
  mapped = nullptr;
  capacity = 0;
  size = 0;
  released = 0;
  std::string().swap(owned);
}

void ModelText::ReleaseBefore(std::size_t offset) {
  if (mapped == nullptr) return;
  if (offset > size) offset = size;
  const std::size_t end = offset / kTextBlockSize * kTextBlockSize;
  if (end <= released) return;
  madvise(mapped + released, end - released, MADV_DONTNEED);
  released = end;
}

}  // namespace zov
