// The model text in memory: a file of any size is read whole, the text far
// behind the reader is given back while it reads on (a moved stream
// included), and how far a watched stream has got.
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include "common/TestSupport.h"
#include "reader/TokenStream.h"

namespace zov {
namespace {

using TextRelease = TempDirTest;

constexpr int kListNumbers = 2'500'000;  // about 18 MB of numbers
constexpr int kShapes = 600'000;         // about 6 MB of tokens read one by one

// A long number list, then many small nodes.
std::string LargeModel() {
  std::string text = "#VRML V2.0 utf8\nCoordinate { point [\n";
  for (int i = 0; i < kListNumbers; ++i) {
    text += std::to_string(i);
    text += i % 3 == 2 ? ",\n" : " ";
  }
  text += "]\n}\n";
  for (int i = 0; i < kShapes; ++i) text += "Shape { }\n";
  return text;
}

// The pages of the first `bytes` of the text that are in memory.
std::size_t ResidentPages(const TokenStream& stream, std::size_t bytes) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((bytes + page - 1) / page);
  void* start = const_cast<char*>(stream.Text().data());
  if (mincore(start, bytes, resident.data()) != 0) return resident.size();
  std::size_t count = 0;
  for (const unsigned char r : resident) count += r & 1u;
  return count;
}

// Reads the stream to its end, moving it to a new owner halfway through the
// list; checks every number and counts the shapes.
void ReadLargeModel(TokenStream& stream, int& numbers, int& shapes) {
  numbers = 0;
  shapes = 0;
  bool moved = false;
  TokenStream* reading = &stream;
  TokenStream other;
  const auto take = [&](std::string_view token) {
    EXPECT_EQ(token, std::to_string(numbers)) << "at number " << numbers;
    ++numbers;
  };
  while (!reading->AtEnd()) {
    reading->ReadToken();
    if (reading->Is("Shape")) ++shapes;
    if (!reading->Is("[")) continue;
    while (!reading->AtEnd() && !reading->Is("]")) {
      reading->TakePlainTokens(take);
      if (!moved && numbers > kListNumbers / 2) {
        ASSERT_GT(reading->ReleasedBytes(), 0u) << "nothing given back before the move";
        other = std::move(*reading);
        reading = &other;
        moved = true;
      }
      reading->ReadToken();
      if (reading->Is(",")) continue;
      if (!reading->Is("]")) take(reading->Token());
    }
  }
  stream = std::move(*reading);
}

TEST_F(TextRelease, TextFarBehindIsGivenBackWhileTheReaderGoesOn) {
  const std::string text = LargeModel();
  WriteFile("large.wrl", text);
  TokenStream stream;
  ASSERT_TRUE(stream.Open("large.wrl"));
  ASSERT_EQ(stream.Text(), text);
  int numbers = 0;
  int shapes = 0;
  ReadLargeModel(stream, numbers, shapes);
  EXPECT_EQ(numbers, kListNumbers);
  EXPECT_EQ(shapes, kShapes);
  EXPECT_TRUE(stream.Is("}"));
  // All but the last step and the margin kept behind is let go, and no
  // longer in memory.
  const std::size_t released = stream.ReleasedBytes();
  EXPECT_GE(released, text.size() - kTextReleaseStep - kTextKeptBehind - kTextBlockSize);
  EXPECT_LE(released, text.size() - kTextKeptBehind);
  EXPECT_EQ(ResidentPages(stream, released), 0u);
}

// Another thread follows the reading through the position a watched stream
// stores, whether it reads plain runs or one token at a time.
TEST_F(TextRelease, AWatchedStreamReportsHowFarItHasRead) {
  const std::string text = LargeModel();
  WriteFile("large.wrl", text);
  TokenStream stream;
  ASSERT_TRUE(stream.Open("large.wrl"));
  std::atomic<std::size_t> bytesRead{0};
  stream.WatchProgress(&bytesRead);
  const std::size_t listEnd = text.find(']');
  std::size_t reported = 0;
  while (!stream.AtEnd()) {
    stream.ReadToken();
    if (stream.Is("[")) stream.TakePlainTokens([](std::string_view) {});
    if (stream.Is("]")) {
      EXPECT_GE(bytesRead.load(), listEnd - kProgressStep);
      EXPECT_LE(bytesRead.load(), listEnd + 1);
    }
    EXPECT_GE(bytesRead.load(), reported);
    reported = bytesRead.load();
  }
  EXPECT_GE(reported, text.size() - kProgressStep);
}

TEST_F(TextRelease, FilesOfAnySizeAreReadWhole) {
  for (const std::size_t size : {0, 1, 4095, 4096, 4097, 65536, 200'000}) {
    std::string text(size, 'x');
    for (std::size_t i = 0; i < size; i += 7) text[i] = ' ';
    WriteFile("sized.wrl", text);
    TokenStream stream;
    ASSERT_TRUE(stream.Open("sized.wrl"));
    EXPECT_EQ(stream.Text(), text) << size << " bytes";
    while (!stream.AtEnd()) stream.ReadToken();
  }
  TokenStream stream;
  EXPECT_FALSE(stream.Open("missing.wrl"));
}

}  // namespace
}  // namespace zov
