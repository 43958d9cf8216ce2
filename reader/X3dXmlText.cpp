// The translation of an X3D XML text runs on a thread of its own while the
// reader reads what it has made: expat's work and the reader's overlap, and
// neither text is held whole (the XML is given back behind the
// translation, the classic text behind the reader).
//
// The classic text is written into address space reserved up front, so it
// never moves; it is published after each piece of XML, where the
// translation stands between elements. A translation that would outgrow its
// room (entity expansion can make text from little) is cut with a log line
// and closed in a margin kept for that.
#include "reader/X3dXmlText.h"

#include <sys/mman.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "reader/X3dXmlTranslator.h"
#include "support/HugePageHeap.h"

namespace zov {

namespace {

// XML handed to expat at a time, and given back behind it.
constexpr std::size_t kPiece = std::size_t{1} << 20;
// Room for the classic text: this many times the XML, and more.
constexpr std::size_t kRoomPerXmlByte = 8;
constexpr std::size_t kRoomBeyond = std::size_t{16} << 20;
// Kept free for closing the elements still open when the room runs out.
constexpr std::size_t kClosingMargin = std::size_t{64} << 10;

class XmlTranslation : public TextSource, private ClassicTextSink {
 public:
  explicit XmlTranslation(ModelText&& xml) : input(std::move(xml)) {
    const std::size_t length = input.View().size();
    room = (length * kRoomPerXmlByte + kRoomBeyond) / kTextBlockSize * kTextBlockSize;
    void* area = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (area == MAP_FAILED) {
      room = 0;
      finished = true;
      messages.emplace_back("X3D-XML: kein Speicher fuer den Text: nicht gelesen.");
      return;
    }
    made = static_cast<char*>(area);
    // Written once, front to back, as a file's text is read: on huge pages
    // as that is: a fault per small page of fresh memory cost half as much as
    // expat's own parsing.
    if (HugePagesWanted()) madvise(made, room, MADV_HUGEPAGE);
    Append("#X3D V3.3 utf8\n");
    Commit();
    worker = std::thread([this] { Run(); });
  }

  ~XmlTranslation() override {
    stop = true;
    if (worker.joinable()) worker.join();
    if (made != nullptr) munmap(made, room);
  }

  std::string_view Made() override { return {made, published.load(std::memory_order_acquire)}; }

  std::string_view WaitBeyond(std::size_t have) override {
    std::unique_lock<std::mutex> lock(mutex);
    more.wait(lock, [&] { return published.load(std::memory_order_acquire) > have || finished; });
    return Made();
  }

  std::vector<std::string> Messages() override {
    std::unique_lock<std::mutex> lock(mutex);
    more.wait(lock, [&] { return finished; });
    return messages;
  }

 private:
  void Run() {
    X3dXmlTranslator translator(*this);
    const std::string_view xml = input.View();
    std::size_t offset = 0;
    bool last = false;
    while (!last && !stop && !full) {
      const std::size_t size = xml.size() - offset < kPiece ? xml.size() - offset : kPiece;
      last = offset + size == xml.size();
      if (!translator.Feed(xml.substr(offset, size), last)) break;
      offset += size;
      // Expat keeps what it still needs of a piece; the XML behind is given back.
      if (offset > kPiece) input.ReleaseBefore(offset - kPiece);
    }
    if (full) {
      closing = true;
      translator.Close();
    }
    std::vector<std::string> said = translator.Messages();
    if (full) said.emplace_back("X3D-XML: Text groesser als " + std::to_string(room >> 20) + " MB: Rest nicht gelesen.");
    std::lock_guard<std::mutex> lock(mutex);
    messages = std::move(said);
    finished = true;
    more.notify_all();
  }

  // Whether `size` more bytes fit the room (the margin only while closing);
  // the first that do not make the translation full.
  bool Fits(std::size_t size) {
    if (full && !closing) return false;
    const std::size_t limit = closing ? room : room - kClosingMargin;
    if (size <= limit - written) return true;
    full = true;
    return false;
  }

  void Append(std::string_view text) override {
    if (!Fits(text.size())) return;
    std::memcpy(made + written, text.data(), text.size());
    written += text.size();
  }

  void AppendMapped(std::string_view text, const char* map) override {
    if (!Fits(text.size())) return;
    char* to = made + written;
    for (std::size_t i = 0; i < text.size(); ++i) to[i] = map[static_cast<unsigned char>(text[i])];
    written += text.size();
  }

  void Commit() override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      published.store(written, std::memory_order_release);
    }
    more.notify_all();
  }

  ModelText input;
  char* made = nullptr;
  std::size_t room = 0;
  std::size_t written = 0;  // by the worker only
  std::atomic<std::size_t> published{0};
  std::atomic<bool> stop{false};
  bool full = false;
  bool closing = false;
  bool finished = false;  // under the mutex
  std::vector<std::string> messages;
  std::mutex mutex;
  std::condition_variable more;
  std::thread worker;
};

}  // namespace

bool TranslateXmlText(TokenStream& stream) {
  if (!LooksLikeX3dXml(stream.Text())) return false;
  stream.OpenSource(std::make_unique<XmlTranslation>(stream.TakeText()));
  return true;
}

}  // namespace zov
