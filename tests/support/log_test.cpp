#include <cstdio>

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
