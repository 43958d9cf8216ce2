// The model directory: the -dir choice and the listing of "*.wrl" files.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "viewer/ModelList.h"

namespace zov {
namespace {

std::string Choose(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  return ChooseModelDirectory(static_cast<int>(arguments.size()), argv.data());
}

TEST(ChooseModelDirectory, DirOptionChoosesTheDirectoryEndingInASlash) {
  const std::string longest(4096, 'd');
  const struct {
    std::vector<std::string> arguments;
    std::string expected;
  } cases[] = {
      {{"zov"}, "Modelle/"},
      {{"zov", "-dir", "models"}, "models/"},
      {{"zov", "-dir", "models/"}, "models/"},
      {{"zov", "-dir", "models", "extra"}, "models/"},
      {{"zov", "-dir"}, "Modelle/"},
      {{"zov", "models", "-dir"}, "Modelle/"},
      {{"zov", "-DIR", "models"}, "Modelle/"},
      {{"zov", "-dir", ""}, "Modelle/"},
      {{"zov", "-dir", longest}, longest + "/"},
      {{"zov", "-dir", longest + "x"}, "Modelle/"},
  };
  for (const auto& c : cases) EXPECT_EQ(Choose(c.arguments), c.expected) << c.arguments.size();
}

class ScanTest : public TempDirTest {};

TEST_F(ScanTest, ListsModelFilesSortedByNameAndNothingElse) {
  mkdir("m", 0755);
  for (const char* name : {"zeta.wrl", "Alpha.wrl", "beta.wrl", "notes.txt", "caps.WRL", "model.wrl.gz", "x.wrz",
                           "notes.gz", ".hidden.wrl", "wrl"}) {
    WriteFile(std::string("m/") + name, "#VRML V2.0 utf8\n");
  }
  ModelList list;
  list.entries = {"stale"};
  ScanModelDirectory("m/", kModelPattern, list);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"m/Alpha.wrl", "m/beta.wrl", "m/model.wrl.gz", "m/x.wrz",
                                                     "m/zeta.wrl"}));
}

TEST_F(ScanTest, KeepsTheFirstFortyOfFortyFive) {
  mkdir("many", 0755);
  for (int i = 0; i < 45; ++i) WriteFile("many/model" + std::to_string(100 + i) + ".wrl", "");
  ModelList list;
  ScanModelDirectory("many/", kModelPattern, list);
  ASSERT_EQ(list.Count(), 40);
  EXPECT_EQ(list.entries.front(), "many/model100.wrl");
  EXPECT_EQ(list.entries.back(), "many/model139.wrl");
}

// The directory is never taken as a pattern, and long entries are listed.
TEST_F(ScanTest, PatternCharactersAreLiteralAndLongEntriesAreListed) {
  mkdir("[a]*?", 0755);
  WriteFile("[a]*?/one.wrl", "");
  mkdir("a", 0755);
  WriteFile("a/decoy.wrl", "");
  ModelList list;
  ScanModelDirectory("[a]*?/", kModelPattern, list);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"[a]*?/one.wrl"}));

  const std::string dir = std::string(200, 'd') + "/";
  const std::string name = std::string(240, 'f') + ".wrl";
  mkdir(dir.c_str(), 0755);
  WriteFile(dir + name, "");
  ScanModelDirectory(dir, kModelPattern, list);
  EXPECT_EQ(list.entries, (std::vector<std::string>{dir + name}));
}

TEST_F(ScanTest, MissingOrEmptyDirectoryGivesNoEntries) {
  ModelList list;
  ScanModelDirectory("nowhere/", kModelPattern, list);
  EXPECT_EQ(list.Count(), 0);
  mkdir("empty", 0755);
  ScanModelDirectory("empty/", kModelPattern, list);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace zov
