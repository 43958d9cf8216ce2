// zov-render --thumbnail as a file manager runs it: a framed square image
// without axes, written to the output name it is given, the log kept out of
// the working directory.
#include "tools/RenderRunner.h"

namespace zov {
namespace {

class ThumbnailTest : public TempDirTest {};

TEST_F(ThumbnailTest, FramedSquareWithoutAxesUnderAnyName) {
  WriteFile("kiste.wrl",
            "#VRML V2.0 utf8\n"
            "Transform { translation 40 0 0 children [ Shape {\n"
            "  appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
            "  geometry Box { size 30 30 30 } } ] }\n");
  setenv("XDG_CACHE_HOME", (directory + "/cache").c_str(), 1);
  const RenderRun run = RunZovRender({"--thumbnail", "64", "kiste.wrl", "vorschau.tmp"});
  unsetenv("XDG_CACHE_HOME");
  ASSERT_EQ(run.status, 0) << run.err;
  const RgbImage thumb = LoadPng("vorschau.tmp");
  ASSERT_EQ(thumb.width, 64);
  ASSERT_EQ(thumb.height, 64);
  EXPECT_FALSE(FileExists("log.zov"));
  EXPECT_TRUE(FileExists("cache/zov/log.zov"));

  // The same image as framing the model without axes at that size.
  ASSERT_EQ(RunZovRender({"--fit", "--no-axes", "--size", "64", "-o", "gerahmt.png", "kiste.wrl"}).status, 0);
  EXPECT_EQ(CountDifferingPixels(thumb, LoadPng("gerahmt.png")), 0);
  // Framed: the box, far off the origin, fills the middle of the picture.
  const std::size_t centre = (32 * 64 + 32) * 3;
  EXPECT_GT(thumb.rgb[centre], 100);
  EXPECT_LT(thumb.rgb[centre + 1], 40);

  const RenderRun wrong = RunZovRender({"--thumbnail", "64", "kiste.wrl"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("--thumbnail wants SIZE INPUT OUTPUT"), std::string::npos);
}

}  // namespace
}  // namespace zov
