// The model directory: the -dir choice and the listing of "*.wrl" files.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "viewer/ModelList.h"
#include "viewer/ModelMenu.h"
#include "viewer/ViewerArguments.h"

namespace zov {
namespace {

// The directory, the files and the switches a command line gives; "error"
// for a usage error.
struct Parsed {
  std::string directory;
  std::vector<std::string> files;
  bool fit = false;
  bool help = false;
  std::string error;
};

// Prepends "zov" as argv[0] and builds a null-terminated argv from the strings' own buffers, which
// stay valid because `arguments` is a by-value copy that outlives the call. On failure only
// `error` is filled. On success `error` is cleared, so a successful parse always reports "".
Parsed Parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "zov");
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  ViewerArguments parsed;
  Parsed result;
  // The count includes "zov" but not the trailing nullptr, as in main's argv.
  if (!ParseViewerArguments(static_cast<int>(arguments.size()), argv.data(), parsed, result.error)) return result;
  result.error.clear();
  result.directory = parsed.models.directory;
  result.files = parsed.models.files;
  result.fit = parsed.fit;
  result.help = parsed.help;
  return result;
}

TEST(ViewerArguments, DirectoryFilesAndSwitches) {
  // 4096 characters is accepted as a directory; the case with one more falls back to "Modelle/"
  // without any error.
  const std::string longest(4096, 'd');
  using Files = std::vector<std::string>;
  // Each case gives the arguments after the program name, the directory expected (always ending in
  // "/"), and the files expected. A missing or empty "-dir" value keeps "Modelle/". Arguments
  // after "--" are files even if they look like options. "-display :5" and "-iconic" are passed
  // over.
  const struct {
    std::vector<std::string> arguments;
    std::string directory;
    Files files;
  } cases[] = {
      {{}, "Modelle/", {}},
      {{"-dir", "models"}, "models/", {}},
      {{"-dir", "models/"}, "models/", {}},
      {{"-dir", "models", "a b.wrl", "c.wrz"}, "models/", {"a b.wrl", "c.wrz"}},
      {{"x.wrl", "-dir", "m"}, "m/", {"x.wrl"}},
      {{"-dir"}, "Modelle/", {}},
      {{"models", "-dir"}, "Modelle/", {"models"}},
      {{"-dir", ""}, "Modelle/", {}},
      {{"-dir", longest}, longest + "/", {}},
      {{"-dir", longest + "x"}, "Modelle/", {}},
      {{"--", "-dir", "-fit"}, "Modelle/", {"-dir", "-fit"}},
      {{"-display", ":5", "-iconic", "a.wrl"}, "Modelle/", {"a.wrl"}},
  };
  for (const auto& c : cases) {
    const Parsed parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.error, "") << c.arguments.size();
    EXPECT_EQ(parsed.directory, c.directory) << c.arguments.size();
    EXPECT_EQ(parsed.files, c.files) << c.arguments.size();
  }
  EXPECT_TRUE(Parse({"-fit", "a.wrl"}).fit);
  EXPECT_FALSE(Parse({"a.wrl"}).fit);
  for (const char* help : {"-h", "--help", "-help"}) EXPECT_TRUE(Parse({"a.wrl", help}).help) << help;
  // Options are case-sensitive, and the message quotes the option as given.
  EXPECT_EQ(Parse({"-DIR", "models"}).error, "unknown option '-DIR'");
  EXPECT_EQ(Parse({"--frobnicate"}).error, "unknown option '--frobnicate'");
}

// Help and usage name every key the window handles and the model patterns.
TEST(ViewerArguments, UsageNamesTheKeysAndWhereMessagesGo) {
  const std::string usage = ViewerUsage();
  for (const char* text : {"-dir DIR", "-fit", "*.wrl, *.wrz, *.wrl.gz", "*.x3d.gz", "log.zov", "standard output",
                           "mouse wheel", "Left / Right", "Escape"}) {
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  }
  // The usage text holds the whole key help, not just the key names listed above.
  EXPECT_NE(usage.find(KeyHelp()), std::string::npos);
}

class ScanTest : public TempDirTest {};

TEST_F(ScanTest, ListsModelFilesSortedByNameAndNothingElse) {
  mkdir("m", 0755);
  for (const char* name : {"zeta.wrl", "Alpha.wrl", "beta.wrl", "notes.txt", "caps.WRL", "model.wrl.gz", "x.wrz",
                           "notes.gz", ".hidden.wrl", "wrl", "k.x3dv", "k.x3dvz", "X.X3D", "x.x3dz", "x.x3d.gz",
                           "v.vrml", "b.x3db", "x3d"}) {
    WriteFile(std::string("m/") + name, "#VRML V2.0 utf8\n");
  }
  ModelList list;
  // The stale entry shows that a scan replaces the list rather than appending to it.
  list.entries = {"stale"};
  ScanModelDirectory("m/", kModelPattern, list);
  // Names are sorted byte-wise, so upper case comes first ("X.X3D" before "beta.wrl"). Extensions
  // match regardless of case ("caps.WRL"). Hidden files, bare "wrl", "notes.gz" and "b.x3db" are
  // left out.
  EXPECT_EQ(list.entries,
            (std::vector<std::string>{"m/Alpha.wrl", "m/X.X3D", "m/beta.wrl", "m/caps.WRL", "m/k.x3dv", "m/k.x3dvz",
                                      "m/model.wrl.gz", "m/v.vrml", "m/x.wrz", "m/x.x3d.gz", "m/x.x3dz",
                                      "m/zeta.wrl"}));
}

// The files given come first; the directory's models follow without the
// ones given again, and an empty directory gives way to the working one.
TEST_F(ScanTest, FilesGivenComeFirstAndTheDirectoryFollows) {
  mkdir("m", 0755);
  WriteFile("m/a.wrl", "");
  WriteFile("m/b.wrl", "");
  WriteFile("here.wrl", "");
  ModelList list;
  std::string problem;
  // The given files keep their order, even "x y.wrl", which does not exist. "m/b.wrl" is not
  // listed a second time from the scan.
  FillModelList({{"x y.wrl", "m/b.wrl"}, "m/"}, list, problem);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"x y.wrl", "m/b.wrl", "m/a.wrl"}));
  EXPECT_EQ(problem, "");
  // The missing directory replaces the earlier entries with the working directory's models,
  // prefixed "./". `problem` carries the system's error text.
  FillModelList({{}, "nowhere/"}, list, problem);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"./here.wrl"}));
  EXPECT_EQ(problem, "No such file or directory");
}

// Adding a model changes the stamp the window watches.
TEST_F(ScanTest, ListingStampChangesWhenAModelIsAdded) {
  mkdir("m", 0755);
  const ModelSource source{{}, "m/"};
  // The stamp must be stable across calls while the directory is unchanged, or the window would
  // see a change that never happened.
  const std::string before = ListingStamp(source);
  EXPECT_EQ(ListingStamp(source), before);
  WriteFile("m/new.wrl", "");
  EXPECT_NE(ListingStamp(source), before);
}

TEST(MenuLabel, KeepsWhatFitsOfTheDirectoryAndCutsLongNames) {
  // Makes a fit test that accepts labels of at most `characters` characters. MenuLabel asks it
  // which candidate label fits.
  const auto within = [](std::size_t characters) {
    return [characters](const std::string& label) { return label.size() <= characters; };
  };
  // At width 30, ".../modelle/gebaeude/haus.wrl" is 29 characters; keeping "anna/" as well would
  // need 34. At width 20, the directory goes entirely and the name is cut in its middle: 8 + 3 + 5
  // + 4 = 20 characters.
  const struct {
    std::string entry;
    std::size_t width;
    std::string label;
  } cases[] = {
      {"Modelle/haus.wrl", 40, "Modelle/haus.wrl"},
      {"/home/anna/modelle/gebaeude/haus.wrl", 30, ".../modelle/gebaeude/haus.wrl"},
      {"/home/anna/modelle/gebaeude/haus.wrl", 14, ".../haus.wrl"},
      {"dir/" + std::string(50, 'n') + ".wrl", 20, "nnnnnnnn...nnnnn.wrl"},
      {std::string(50, 'n') + ".wrl", 10, "nnn....wrl"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuLabel(c.entry, within(c.width)), c.label) << c.entry;
  }
}

// The directory is never taken as a pattern, and long entries are listed.
TEST_F(ScanTest, PatternCharactersAreLiteralAndLongEntriesAreListed) {
  // The directory's name is made of glob characters, and "a/decoy.wrl" must not show up. This
  // proves the directory is read literally.
  mkdir("[a]*?", 0755);
  WriteFile("[a]*?/one.wrl", "");
  mkdir("a", 0755);
  WriteFile("a/decoy.wrl", "");
  ModelList list;
  ScanModelDirectory("[a]*?/", kModelPattern, list);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"[a]*?/one.wrl"}));

  // The full entry is 200 + 1 + 244 = 445 characters, and it must come back whole.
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

std::string Range(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }

// A list that fits is one menu; a longer one becomes menus of ranges, with
// another level only once the ranges would not fit either.
TEST(ModelMenuPlan, ModelsFitOneMenuOrGoIntoRangesOfForty) {
  // With 40 models and 40 per menu, everything fits in one flat menu with no ranges.
  EXPECT_EQ(PlanModelMenu(40, 40, Range).models.size(), 40u);
  EXPECT_TRUE(PlanModelMenu(40, 40, Range).subs.empty());

  // 45 models make two ranges. Range labels use the inclusive last index: "40-44" holds indices 40
  // to 44.
  const ModelMenuNode two = PlanModelMenu(45, 40, Range);
  EXPECT_TRUE(two.models.empty());
  ASSERT_EQ(two.subs.size(), 2u);
  EXPECT_EQ(two.subs[0].label, "0-39");
  EXPECT_EQ(two.subs[1].label, "40-44");
  EXPECT_EQ(two.subs[1].models, (std::vector<int>{40, 41, 42, 43, 44}));

  // 1601 models would need 41 ranges of forty, more than one menu holds. So a second level is
  // added: "0-1599" holds 40 sub-ranges, and the one leftover model sits in "1600-1600".
  const ModelMenuNode deep = PlanModelMenu(1601, 40, Range);
  ASSERT_EQ(deep.subs.size(), 2u);
  EXPECT_EQ(deep.subs[0].label, "0-1599");
  EXPECT_EQ(deep.subs[0].subs.size(), 40u);
  EXPECT_EQ(deep.subs[0].subs[39].label, "1560-1599");
  EXPECT_EQ(deep.subs[1].label, "1600-1600");
  EXPECT_EQ(deep.subs[1].models, (std::vector<int>{1600}));
}

}  // namespace
}  // namespace zov
