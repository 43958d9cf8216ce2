// The text a model is read from, in memory the reader owns.
//
// A file's text lives in an anonymous private mapping of its size, filled
// with read(); its address stays put when the owner is moved, and the pages
// already read can be given back to the system (they then read as zeros)
// while the rest of the text is still being read. A large text is mapped in
// whole huge pages and advised to use them (each first touch of a small
// page is a costly fault on virtual machines), unless ZOV_SMALL_PAGES is
// set; it is given back in whole huge pages. Texts handed over as
// strings (a decompressed model, a prototype's body) are kept as they are
// and give nothing back.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// Texts of this size or more are mapped in, and given back in, blocks of it.
constexpr std::size_t kTextBlockSize = std::size_t{2} << 20;

// A text made by another thread while it is read (an X3D XML model's
// classic text): its bytes stay where they are as more are made, so views
// into what is made stay valid.
class TextSource {
 public:
  // Stops the making and waits for it.
  virtual ~TextSource() = default;
  // The text made so far.
  virtual std::string_view Made() = 0;
  // Waits until more than `have` bytes are made or no more will come, and
  // returns the text made then.
  virtual std::string_view WaitBeyond(std::size_t have) = 0;
  // The log lines of the making (waits for it to end).
  virtual std::vector<std::string> Messages() = 0;
};

class ModelText {
 public:
  ModelText() = default;
  ~ModelText() { Clear(); }
  ModelText(ModelText&& other) noexcept;
  ModelText& operator=(ModelText&& other) noexcept;
  ModelText(const ModelText&) = delete;
  ModelText& operator=(const ModelText&) = delete;

  // Reads the whole file; a file that grows meanwhile, or one of unknown
  // size, is read on to its end. False when it cannot be opened or no
  // memory can be mapped for it.
  bool ReadFile(const std::string& path);
  void Assign(std::string_view text) { Take(std::string(text)); }
  void Take(std::string&& text);
  // Room to write more text in place (an expanded file): at least `wanted`
  // bytes after the text, the mapping grown as ReadFile grows it, the text
  // kept. Null when no memory can be mapped.
  char* RoomFor(std::size_t wanted);
  // Adds the `count` bytes written at RoomFor's place to the text.
  void Extend(std::size_t count) { size += count; }
  // Serves the text a source makes, as it makes it.
  void TakeSource(std::unique_ptr<TextSource> source);
  void Clear();
  // For a text still being made: waits until more than `have` bytes are
  // there, or the text is complete. True when there are more now.
  bool WaitForMore(std::size_t have);
  // The log lines of the source (none for other texts).
  std::vector<std::string> SourceMessages();

  std::string_view View() const {
    return mapped != nullptr ? std::string_view(mapped, size) : std::string_view(owned);
  }
  // True for a text a source makes while it is read.
  bool MadeWhileRead() const { return source != nullptr; }
  // True for a file's text, whose pages can be given back.
  bool CanRelease() const { return mapped != nullptr; }
  // Gives back the whole blocks of kTextBlockSize that lie before `offset`;
  // nothing there may be read again.
  void ReleaseBefore(std::size_t offset);
  // The number of bytes from the start that have been given back.
  std::size_t Released() const { return released; }

 private:
  bool Grow(std::size_t wanted);

  char* mapped = nullptr;
  std::size_t capacity = 0;  // the mapping's length, whole pages
  std::size_t size = 0;      // bytes of text in the mapping
  std::size_t released = 0;  // whole blocks from the start given back
  std::string owned;
  // The maker of a text made while it is read; `mapped` then points into
  // its memory, which it owns, and `size` is what was made when last seen.
  std::unique_ptr<TextSource> source;
};

}  // namespace zov
