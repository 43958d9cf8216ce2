#include <cstdio>
#include <string>

#include "common/TestSupport.h"
#include "support/MessageLog.h"

namespace zov {
namespace {

using MessageLogTest = TempDirTest;

TEST_F(MessageLogTest, FirstMessageEmptiesAnOldLogLaterOnesAppendWithoutSeparator) {
  WriteFile("log.zov", "from an earlier run");
  LogMessage("Lade VRML 2.0 - Datei: 'a.wrl'");
  LogMessage("\nLade Textur 'b.ppm'...");
  EXPECT_EQ(LogText(), "Lade VRML 2.0 - Datei: 'a.wrl'\nLade Textur 'b.ppm'...");
}

// The first viewer's texts run on as they always did; zov's later ones
// begin a line of their own, with no empty line where a text brings its
// own break or starts the log, and a full buffer keeps its end.
TEST_F(MessageLogTest, LaterTextsBeginALineOfTheirOwn) {
  LogMessage("Lade VRML 2.0 - Datei: 'a.wrl'");
  LogLine("ROUTE A.x TO B.y: Knoten 'A' unbekannt: verworfen.");
  LogLine("\nInline: 'c.wrl' nicht gefunden.");
  FormatMessage("Script '%s': %s", "S", "kaputt");
  LogLine();
  LogMessage("unbekanntes Dateiformat: d.wrl");
  EXPECT_EQ(LogText(),
            "Lade VRML 2.0 - Datei: 'a.wrl'\nROUTE A.x TO B.y: Knoten 'A' unbekannt: verworfen.\n"
            "Inline: 'c.wrl' nicht gefunden.\nScript 'S': kaputtunbekanntes Dateiformat: d.wrl");

  ResetMessageLog();
  LogLine("\nDatei 'e.wrl' entpackt groesser als 1 MB. Abbruch.");
  const std::string full(kMessageBufferSize - 1, 'x');
  LogLine(full.c_str());
  EXPECT_EQ(LogText(), "Datei 'e.wrl' entpackt groesser als 1 MB. Abbruch.\n" + full.substr(1));
}

TEST_F(MessageLogTest, ARunThatLogsNothingLeavesTheOldLog) {
  WriteFile("log.zov", "old");
  ConsoleMessage("nur Konsole");
  EXPECT_EQ(LogText(), "old");
}

TEST_F(MessageLogTest, PercentSignsAreWrittenLiterally) {
  LogMessage("100% %s %d");
  EXPECT_EQ(LogText(), "100% %s %d");
  StdoutCapture capture;
  ConsoleMessage("50% %s");
  EXPECT_EQ(capture.Text(), "50% %s\n");
}

TEST_F(MessageLogTest, FormattedMessagesGoThroughTheSharedBuffer) {
  FormatMessage("Textur '%s' nicht gefunden.", "x.ppm");
  StdoutCapture capture;
  PrintMessage();
  EXPECT_EQ(capture.Text(), "Textur 'x.ppm' nicht gefunden.\n");
  EXPECT_STREQ(messageBuffer.data(), "Textur 'x.ppm' nicht gefunden.");
}

// A file name is text from outside: its control characters and terminal
// escape sequences are written as \xNN, on the console and in the log,
// while the message's own line breaks stay; other UTF-8 stays as it is.
TEST_F(MessageLogTest, QuotedTextsHaveTheirControlCharactersEscaped) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"a\x1b[2Jb.wrl", "a\\x1b[2Jb.wrl"},             // clears the screen
      {"zeile\nLade VRML", "zeile\\x0aLade VRML"},      // a second, false log line
      {"\r\x07\x7f", "\\x0d\\x07\\x7f"},
      {"csi\xc2\x9b" "31m", "csi\\xc2\\x9b31m"},        // the C1 control CSI in UTF-8
      {"kaputt\xff\xc3", "kaputt\\xff\\xc3"},          // not UTF-8
      {"H\xc3\xa4user \xe2\x82\xac.wrl", "H\xc3\xa4user \xe2\x82\xac.wrl"},
  };
  for (const auto& c : cases) {
    ResetForNextCase();
    FormatMessage("Datei '%s' %d\n%5.1f%%", c.name, 7, 2.5);
    StdoutCapture capture;
    PrintMessage();
    LogMessageBuffer();
    const std::string expected = std::string("Datei '") + c.shown + "' 7\n  2.5%";
    EXPECT_EQ(capture.Text(), expected + "\n") << c.name;
    EXPECT_EQ(LogText(), expected) << c.name;
  }
}

TEST_F(MessageLogTest, LogThatCannotBeCreatedIsReportedOnTheConsoleEachTime) {
  std::remove("log.zov");
  ASSERT_EQ(std::system("mkdir log.zov"), 0);  // a directory cannot be opened as a file
  StdoutCapture capture;
  LogMessage("eins");
  LogMessage("zwei");
  EXPECT_EQ(capture.Text(), "Log-File could not created.\nLog-File could not created.\n");
}

TEST_F(MessageLogTest, LogThatCannotBeAppendedToIsReportedOnTheConsole) {
  LogMessage("eins");
  std::remove("log.zov");
  ASSERT_EQ(std::system("mkdir log.zov"), 0);
  StdoutCapture capture;
  LogMessage("zwei");
  EXPECT_EQ(capture.Text(), "Log-File could not created.\n");
}

TEST_F(MessageLogTest, OverlongTextIsCutAtTheBufferSize) {
  LogMessage(std::string(9000, 'x').c_str());
  EXPECT_EQ(LogText(), std::string(8191, 'x'));
}

}  // namespace
}  // namespace zov
