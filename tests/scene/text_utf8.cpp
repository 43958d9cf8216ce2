#include <gtest/gtest.h>

#include "scene/TextLayout.h"

namespace zov {
namespace {

TEST(TextUtf8, CodePointsOfValidAndBrokenSequences) {
  struct Case {
    std::string text;
    std::u32string codes;
  };
  const Case cases[] = {
      {"Hallo", U"Hallo"},
      {"Gr\xc3\xbc\xc3\x9f" "e", U"Grüße"},
      {"\xe2\x82\xac", U"€"},
      {"\xf0\x9f\x99\x82", U"\U0001F642"},
      {"a\xff" "b", U"a\uFFFDb"},             // no lead byte
      {"a\xc3", U"a\uFFFD"},                 // cut at the end
      {"\xe2\x82" "x", U"\uFFFDx"},          // cut before a plain byte
      {"\xf4\x90\x80\x80", U"\uFFFD"},       // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.codes) << c.text;
}

}  // namespace
}  // namespace zov
