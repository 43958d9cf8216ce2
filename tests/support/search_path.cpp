// File lookup: directories are learnt from every path looked up and tried in
// the order they were learnt, before the bare name in the working directory.
#include <sys/stat.h>

#include "common/TestSupport.h"
#include "support/SearchPath.h"

namespace zov {
namespace {

class SearchPathTest : public TempDirTest {
 protected:
  void MakeFile(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
      std::string command = "mkdir -p '" + path.substr(0, slash) + "'";
      ASSERT_EQ(std::system(command.c_str()), 0);
    }
    WriteFile(path, path);
  }
};

TEST_F(SearchPathTest, ModelDirectoryIsRememberedAndTriedFirstForTextures) {
  MakeFile("Modelle/a.wrl");
  MakeFile("Modelle/wood.jpg");
  MakeFile("tex/wood.jpg");
  MakeFile("wood.jpg");
  std::string path = "Modelle/a.wrl";
  EXPECT_TRUE(FindFile(path, "r"));
  EXPECT_EQ(path, "Modelle/a.wrl");

  path = "tex/wood.jpg";  // its own directory is learnt, but the model's comes first
  EXPECT_TRUE(FindFile(path, "r"));
  EXPECT_EQ(path, "Modelle/wood.jpg");
  ASSERT_EQ(SearchDirectoryCount(), 2);
  EXPECT_EQ(SearchDirectory(1), "tex/");
}

TEST_F(SearchPathTest, CandidatesAreTriedInOrderThenTheBareName) {
  MakeFile("Modelle/a.wrl");
  MakeFile("only-here.ppm");
  std::string path = "Modelle/a.wrl";
  ASSERT_TRUE(FindFile(path, "r"));
  path = "only-here.ppm";
  EXPECT_TRUE(FindFile(path, "r"));
  EXPECT_EQ(path, "only-here.ppm");
  path = "sub/missing.ppm";
  EXPECT_FALSE(FindFile(path, "r"));
  EXPECT_EQ(path, "missing.ppm");  // the bare name is what callers report
}

TEST_F(SearchPathTest, RelativePathIsTriedWholeUnderTheModelDirectoryAfterTheBareNames) {
  MakeFile("Modelle/haus/a.wrl");
  MakeFile("Modelle/haus/textures/oak.png");
  std::string path = "Modelle/haus/a.wrl";
  ASSERT_TRUE(FindFile(path, "r"));
  path = "textures/oak.png";
  EXPECT_TRUE(FindFile(path, "r"));
  EXPECT_EQ(path, "Modelle/haus/textures/oak.png");

  MakeFile("Modelle/haus/oak.png");  // the same name beside the model still comes first
  path = "textures/oak.png";
  EXPECT_TRUE(FindFile(path, "r"));
  EXPECT_EQ(path, "Modelle/haus/oak.png");
}

TEST_F(SearchPathTest, ADirectoryIsRememberedOnceAndAtMostTenAreKept) {
  std::string dir;
  std::string name;
  SplitPath("a/x.wrl", dir, name);
  SplitPath("a/y.wrl", dir, name);
  EXPECT_EQ(SearchDirectoryCount(), 1);
  for (int i = 0; i < 12; ++i) SplitPath("d" + std::to_string(i) + "/f", dir, name);
  EXPECT_EQ(SearchDirectoryCount(), 10);
  MakeFile("d11/f.ppm");
  MakeFile("f.ppm");
  std::string path = "d11/f.ppm";
  EXPECT_TRUE(FindFile(path, "r"));  // an eleventh directory is tried under itself, before the bare name
  EXPECT_EQ(path, "d11/f.ppm");
  EXPECT_EQ(SearchDirectoryCount(), 10);
  MakeFile("d3/g.ppm");
  MakeFile("d12/g.ppm");
  path = "d12/g.ppm";
  EXPECT_TRUE(FindFile(path, "r"));
  EXPECT_EQ(path, "d3/g.ppm");  // after the remembered ones
}

TEST_F(SearchPathTest, PathEndingInSlashHasAnEmptyNameAndIsNotFound) {
  MakeFile("Modelle/a.wrl");
  std::string path = "Modelle/";
  EXPECT_FALSE(FindFile(path, "r"));
  EXPECT_EQ(path, "");
}

TEST_F(SearchPathTest, LongPathsAreFound) {
  // Nested directories of 200 characters each, about 1,000 in all.
  std::string dir = std::string(200, 'd');
  for (int i = 0; i < 4; ++i) dir += "/" + std::string(200, static_cast<char>('e' + i));
  MakeFile(dir + "/model.wrl");
  std::string path = dir + "/model.wrl";
  EXPECT_TRUE(FindFile(path, "r"));
  EXPECT_EQ(path, dir + "/model.wrl");
  MakeFile(dir + "/texture.ppm");
  path = "texture.ppm";  // found next to the model
  EXPECT_TRUE(FindFile(path, "r"));
  EXPECT_EQ(path, dir + "/texture.ppm");
}

}  // namespace
}  // namespace zov
