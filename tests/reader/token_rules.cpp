// The token layer: token boundaries, the end-of-file indicator, rest-of-line
// reads, comment removal with brace and bracket depth, number conversion and
// texture file names.
#include <clocale>

#include "common/TestSupport.h"
#include "reader/TokenRules.h"

namespace zov {
namespace {

std::vector<std::string> AllTokens(const std::string& text) {
  TokenStream stream;
  stream.OpenText(text);
  std::vector<std::string> tokens;
  while (!stream.AtEnd()) {
    stream.ReadToken();
    tokens.emplace_back(stream.Token());
  }
  return tokens;
}

TEST(TokenStream, PunctuationSeparatesTokensExceptInQuotesAndComments) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      // White space alone as before; the last token stays at the end.
      {"Group { a b \t\r\n\f\v [ 1 2 ]\n", {"Group", "{", "a", "b", "[", "1", "2", "]", "]"}},
      {"Shape{geometry Box{}}", {"Shape", "{", "geometry", "Box", "{", "}", "}"}},
      {"point[1 2 3,4 5 6]", {"point", "[", "1", "2", "3", ",", "4", "5", "6", "]"}},
      {"0,1,2,-1", {"0", ",", "1", ",", "2", ",", "-1"}},
      {"url[\"a{b}[c],d e.jpg\"]", {"url", "[", "\"a{b}[c],d e.jpg\"", "]"}},
      {"\"esc\\\"aped\" x", {"\"esc\\\"aped\"", "x"}},
      {"\"open\nnext", {"\"open", "next"}},  // an unclosed quote ends with its line
      // A comment runs from "#" to its line's end and is white space.
      {"#comment{with}[punctuation] x\ny", {"y"}},
      {"a#b c\nd\"#\" e", {"a", "d\"#\"", "e"}},
      {"x y", {"x", "y"}},  // a token that ends at the last byte sets the indicator
      {"", {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllTokens(c.text), c.tokens) << c.text;
  }
}

TEST(TokenStream, LongTokensAreKeptWhole) {
  const std::string longWord(5000, 'w');
  TokenStream stream;
  stream.OpenText(longWord + " next");
  stream.ReadToken();
  EXPECT_EQ(stream.Token(), longWord);
  stream.ReadToken();
  EXPECT_EQ(stream.Token(), "next");
}

TEST(TokenStream, CommentsRunToTheirLineEndHoweverLong) {
  const std::string comment = "# " + std::string(600, 'c') + " { [";
  TokenStream stream;
  stream.OpenText(comment + "\nafter");
  stream.ReadToken();
  EXPECT_EQ(stream.Token(), "after");
  stream.OpenText(comment + "\r\nafter");
  stream.ReadTokenOrComment();
  EXPECT_EQ(stream.Token(), comment + "\r") << "the top level sees the comment whole";
  stream.ReadTokenOrComment();
  EXPECT_EQ(stream.Token(), "after");
}

TEST(TokenStream, WordsAreWhiteSpaceDelimitedAndCutToTheirSize) {
  TokenStream stream;
  stream.OpenText("#VRML{V2.0 \"utf8 abcdefgh");
  EXPECT_EQ(stream.ReadWord(50), "#VRML{V2.0");
  EXPECT_EQ(stream.ReadWord(50), "\"utf8");
  EXPECT_EQ(stream.ReadWord(6), "abcde");
  EXPECT_TRUE(stream.AtEnd());
}

TEST(TokenRules, TrackingCountsBracesAndBracketsAfterRemovingComments) {
  struct Case {
    const char* text;
    int depthAfterAll;
    const char* lastToken;
  };
  const Case cases[] = {
      {"{ a # } not counted\n }", 0, "}"},
      {"{ # one\n# two { [\n}", 0, "}"},  // two comment lines in a row
      {"{ backUrl [] x", 1, "x"},         // "[]" opens and closes at once
      {"{ b {} c", 1, "c"},               // so does "{}"
      {"[ [0, 1] ]", 0, "]"},             // a bracket glued to a number counts as well
      {"{{ }}", 0, "}"},
      {"{ #comment at the end", 1, "{"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TokenStream stream;
    stream.OpenText(c.text);
    int braces = 0;
    int brackets = 0;
    while (stream.ReadToken()) {
      TrackBraces(stream, braces);
      TrackBrackets(stream, brackets);
    }
    EXPECT_EQ(braces + brackets, c.depthAfterAll);
    EXPECT_EQ(stream.Token(), c.lastToken);
  }
}

TEST(ParseNumber, ConvertsRealsAndIntegersAsTheReaderExpects) {
  struct Case {
    const char* text;
    float expected;
  };
  const Case cases[] = {{"3", 3.0f},        {"2.5,", 2.5f},    {"1e3", 1000.0f}, {".5", 0.5f},
                        {"7,8", 7.0f},      {"-0.25", -0.25f}, {"+4", 4.0f},     {"-1]", -1.0f},
                        {"1.5E-2", 0.015f}, {"0.1", 0.1f}};
  for (const Case& c : cases) {
    float value = -99.0f;
    EXPECT_TRUE(ParseNumber(c.text, value)) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
  }
}

TEST(ParseNumber, TextThatIsNoNumberLeavesTheValue) {
  for (const char* text : {"[", ",", "abc", "]", "#", ""}) {
    float value = 42.0f;
    EXPECT_FALSE(ParseNumber(text, value)) << text;
    EXPECT_EQ(value, 42.0f) << text;
  }
}

TEST(ParseNumber, IsIndependentOfTheLocale) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE") == nullptr) {
    std::setlocale(LC_NUMERIC, "C");
  }
  float value = 0.0f;
  ParseNumber("2.5", value);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(value, 2.5f);
}

TEST(ParseInteger, ReadsSignAndDigitsAndIgnoresTheRest) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"-1,", -1},
      {"12]", 12},
      {"99999999999", 2147483647},
      {"0x1F", 31},
      {"-0X1e", -30},
      {"-123456789", -123456789},  // nine digits, and ten
      {"2147483647", 2147483647},
      {"+7", 7},
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_TRUE(ParseInteger(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  int value = 0;
  EXPECT_FALSE(ParseInteger("x1", value));
  EXPECT_FALSE(ParseInteger("-", value));
}

TEST(ReadFileName, HandlesQuotesBracketsAndUrlSchemes) {
  struct Case {
    const char* text;
    const char* name;
    const char* next;  // the token read after the value
  };
  const Case cases[] = {
      {"\"wood.jpg\" next", "wood.jpg", "next"},
      {"[ \"wood.jpg\" ] next", "wood.jpg", "next"},
      {"[ \"a.ppm\" \"b.ppm\" ] next", "a.ppm", "]"},  // only the first name of a list is used
      {"\"http://host/x.jpg\" next", "", "next"},
      {"\"ftp:x.jpg\" next", "ftp:x.jpg", "next"},  // a three-letter scheme stays a file name
      {"[\"x.jpg\"] next", "x.jpg", "next"},        // glued brackets are tokens of their own
      {"\"with space.jpg\" next", "with space.jpg", "next"},
  };
  for (const Case& c : cases) {
    TokenStream stream;
    stream.OpenText(c.text);
    EXPECT_EQ(ReadFileName(stream), c.name) << c.text;
    stream.ReadToken();
    EXPECT_EQ(stream.Token(), c.next) << c.text;
  }
}

TEST(ReadFileName, KeepsPathsUpToTheSystemLimit) {
  TokenStream stream;
  stream.OpenText("\"" + std::string(4096, 'n') + "\" \"" + std::string(5000, 'm') + "\" next");
  EXPECT_EQ(ReadFileName(stream), std::string(4096, 'n'));
  EXPECT_EQ(ReadFileName(stream), std::string(4096, 'm'));
  stream.ReadToken();
  EXPECT_EQ(stream.Token(), "next");
}

}  // namespace
}  // namespace zov
