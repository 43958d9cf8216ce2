// Real models with a Background, Text, their own lights and textures with
// transparent texels, drawn by zov-render: each shows them.
#include <algorithm>
#include <array>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

using Rgb = std::array<int, 3>;

Rgb At(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

int Count(const RgbImage& image, const Rgb& colour, int tolerance) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += Near(At(image, x, y), colour, tolerance) ? 1 : 0;
  }
  return count;
}

int Brightest(const RgbImage& image, const Rgb& except) {
  int brightest = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = At(image, x, y);
      if (!Near(c, except, 3)) brightest = std::max({brightest, c[0], c[1], c[2]});
    }
  }
  return brightest;
}

class CorpusLookTest : public TempDirTest {
 protected:
  // The corpus file's path; skips the test when the corpus is not here.
  std::string Corpus(const std::string& file) {
    const std::string path = std::string(ZOV_CORPUS_DIR) + "/" + file;
    if (!FileExists(path)) skipped = true;
    return path;
  }

  RgbImage Render(const std::string& model, std::vector<std::string> options = {}) {
    options.insert(options.end(), {"--no-axes", "--no-fog", "-o", "bild.png", model});
    const RenderRun run = RunZovRender(options);
    EXPECT_EQ(run.status, 0) << run.err;
    return LoadPng("bild.png");
  }

  bool skipped = false;
};

#define SKIP_WITHOUT_CORPUS() \
  if (skipped) GTEST_SKIP() << "the model corpus (" << ZOV_CORPUS_DIR << ") is not here; skipped"

TEST_F(CorpusLookTest, ASkyColourAndWhiteTextWithoutMaterial) {
  const std::string model = Corpus("castle-background_one_color.wrl");
  SKIP_WITHOUT_CORPUS();
  const RgbImage image = Render(model, {"--fit"});
  const Rgb sky{51, 51, 255};
  EXPECT_TRUE(Near(At(image, 0, 0), sky, 2));
  EXPECT_GT(Count(image, sky, 2), image.width * image.height / 2);
  // Seven lines of text, unlit white.
  EXPECT_GT(Count(image, {255, 255, 255}, 10), 2000);
}

TEST_F(CorpusLookTest, HelloWorldIsWrittenUnderTheGlobe) {
  const std::string model = Corpus("assimp-HelloWorld.wrl");
  SKIP_WITHOUT_CORPUS();
  const RgbImage image = Render(model);
  // Two lines in an off-white material, lit facing the viewer, below the
  // small globe, over the grey window.
  int textRows = 0;
  for (int y = image.height / 2 + 25; y < image.height; ++y) {
    int white = 0;
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = At(image, x, y);
      white += std::min({c[0], c[1], c[2]}) > 180 ? 1 : 0;
    }
    textRows += white > 3 ? 1 : 0;
  }
  EXPECT_GT(textRows, 12);
}

// The teapot's night: zov's light is off, a PointLight lights it. With
// that light off too the teapot is dark.
TEST_F(CorpusLookTest, ThePointLightAloneLightsTheTeapot) {
  const std::string model = Corpus("castle-teapot.wrl");
  SKIP_WITHOUT_CORPUS();
  const Rgb sky{14, 56, 102};
  const RgbImage lit = Render(model);
  EXPECT_TRUE(Near(At(lit, 0, 0), sky, 2));
  EXPECT_GT(Brightest(lit, sky), 120);
  std::string text = ReadFile(model);
  const std::size_t at = text.find("PointLight {");
  ASSERT_NE(at, std::string::npos);
  text.insert(at + 12, " on FALSE ");
  WriteFile("dark.wrl", text);
  EXPECT_LT(Brightest(Render("dark.wrl"), sky), 40);
}

// The crown of a corpus model, on a quad in front of a red wall: its
// transparent texels (an alpha channel in the PNG, the transparent colour
// in the GIF) show the wall, the others the crown.
TEST_F(CorpusLookTest, TransparentTexelsOfPngAndGifShowTheWallBehind) {
  for (const char* image : {"castle-engine/textures/crown.png", "castle-engine/textures/crown.gif"}) {
    SCOPED_TRACE(image);
    const std::string texture = Corpus(image);
    SKIP_WITHOUT_CORPUS();
    WriteFile("krone.wrl",
              "#VRML V2.0 utf8\n"
              "Viewpoint { position 0 0 10 }\n"
              "Shape { appearance Appearance { texture ImageTexture { url \"" + texture + "\" } }\n"
              "  geometry IndexedFaceSet { coord Coordinate { point [ -2 -1 0, 2 -1 0, 2 1 0, -2 1 0 ] }\n"
              "    coordIndex [ 0 1 2 3 -1 ] texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] } } }\n"
              "Shape { appearance Appearance { material Material { diffuseColor 0 0 0 emissiveColor 1 0 0 } }\n"
              "  geometry IndexedFaceSet { coord Coordinate { point [ -9 -9 -1, 9 -9 -1, 9 9 -1, -9 9 -1 ] }\n"
              "    coordIndex [ 0 1 2 3 -1 ] } }\n");
    const RgbImage picture = Render("krone.wrl", {"--viewpoint", "1"});
    // 48.3 pixels a unit at z = 0; the quad's top left corner is clear, its
    // bottom middle is the crown's orange.
    const auto column = [](double x) { return static_cast<int>(200.0 + x * 48.28 + 0.5); };
    const auto row = [](double y) { return static_cast<int>(200.0 - y * 48.28 + 0.5); };
    EXPECT_TRUE(Near(At(picture, column(-1.9), row(0.9)), {255, 0, 0}, 8));
    const Rgb crown = At(picture, column(0.0), row(-0.8));
    EXPECT_GT(crown[0], 200);
    EXPECT_GT(crown[1], 130);
    EXPECT_LT(crown[2], 120);
  }
}

}  // namespace
}  // namespace zov
