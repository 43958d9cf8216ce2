// The other VRML-family encodings as zov-render draws them, checked by
// pixels of small fixtures: VRML 1.0 state and material bindings, X3D in the
// classic and the XML encoding, plain and gzip-compressed. Lighting and fog
// are off, so each shape shows its plain colour.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

enum class Hue { kBackground, kGrey, kRed, kGreen, kBlue, kOther };

const char* Name(Hue h) {
  static const char* const names[] = {"background", "grey", "red", "green", "blue", "other"};
  return names[static_cast<int>(h)];
}

Hue HueAt(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  const int r = image.rgb[at], g = image.rgb[at + 1], b = image.rgb[at + 2];
  const auto high = [](int c) { return c > 200; };
  const auto low = [](int c) { return c < 50; };
  if (r == g && g == b) return r > 180 ? Hue::kGrey : Hue::kBackground;
  if (high(r) && low(g) && low(b)) return Hue::kRed;
  if (low(r) && high(g) && low(b)) return Hue::kGreen;
  if (low(r) && low(g) && high(b)) return Hue::kBlue;
  return Hue::kOther;
}

struct Probe {
  int x, y;
  Hue hue;
};

class FormatsTest : public TempDirTest {
 protected:
  void ExpectHues(const std::string& fixture, const std::vector<Probe>& probes) {
    ExpectHuesOf(FixturePath("formats/" + fixture), probes);
  }
  void ExpectHuesOf(const std::string& path, const std::vector<Probe>& probes) {
    const std::string fixture = path;
    const RenderRun run = RunZovRender({"--no-lighting", "--no-fog", "--no-axes", "-o", "bild.png", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbImage image = LoadPng("bild.png");
    for (const Probe& p : probes) {
      EXPECT_STREQ(Name(HueAt(image, p.x, p.y)), Name(p.hue)) << fixture << " at " << p.x << ", " << p.y;
    }
  }
};

TEST_F(FormatsTest, Vrml1RedCube) {
  ExpectHues("vrml1-red-cube.wrl", {{200, 200, Hue::kRed}, {200, 150, Hue::kBackground}});
}

// The inner Separator keeps its green Material and its Translation, the
// Translations after it add up, and PER_FACE gives each triangle its colour.
TEST_F(FormatsTest, Vrml1SeparatorStateAndMaterialPerFace) {
  ExpectHues("vrml1-state.wrl", {{85, 218, Hue::kGreen},
                                 {200, 218, Hue::kGrey},
                                 {335, 240, Hue::kRed},
                                 {290, 195, Hue::kBlue},
                                 {140, 218, Hue::kBackground}});
}

// Lights light what follows them in their Separator, placed by the matrix
// where they stand (tests/fixtures/formats/vrml1-lights.wrl). Seen from
// z = 14: 34.5 pixels per unit.
TEST_F(FormatsTest, Vrml1LightsLightWhatFollowsThemInTheirSeparator) {
  const RenderRun run = RunZovRender(
      {"--viewpoint", "1", "--no-fog", "--no-axes", "-o", "bild.png", FixturePath("formats/vrml1-lights.wrl")});
  ASSERT_EQ(run.status, 0) << run.err;
  const RgbImage image = LoadPng("bild.png");
  const auto at = [&](double x, double y) {
    const int column = static_cast<int>(200 + x * 34.49), row = static_cast<int>(200 - y * 34.49);
    const std::size_t i = (static_cast<std::size_t>(row) * image.width + column) * 3;
    return std::array<int, 3>{image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
  };
  const auto text = [](const std::array<int, 3>& c) {
    return std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]);
  };
  for (double x : {-4.5, 4.5}) {
    const auto grey = at(x, 0.0);
    EXPECT_TRUE(grey[0] > 100 && std::abs(grey[0] - grey[1]) < 4 && std::abs(grey[1] - grey[2]) < 4)
        << "not lit by the file's lights at x = " << x << ": " << text(grey);
  }
  const auto red = at(-1.5, 0.0);
  EXPECT_TRUE(red[0] > red[1] + 25 && std::abs(red[1] - red[2]) < 4) << "after the red light: " << text(red);
  for (const auto& [x, y] : std::vector<std::array<double, 2>>{{0.5, 1.1}, {2.5, 1.1}, {0.5, -1.1}, {2.5, -1.1}}) {
    const auto lit = at(x, y);
    EXPECT_TRUE(lit[1] > lit[2] + 25 && lit[0] > lit[2] + 25) << "red and green at " << x << ", " << y << ": "
                                                              << text(lit);
  }
}

// The yellow pixels' rows and columns of the image.
struct Extent {
  int left = 400, right = -1, top = 400, bottom = -1;
};

Extent YellowIn(const RgbImage& image, int fromRow, int toRow) {
  Extent e;
  for (int y = fromRow; y < toRow; ++y) {
    for (int x = 0; x < static_cast<int>(image.width); ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
      if (!(image.rgb[i] > 200 && image.rgb[i + 1] > 200 && image.rgb[i + 2] < 50)) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

// AsciiText is drawn as Text: each line centred (CENTER), the second
// `spacing` sizes below the first, in the FontStyle's size and family. Seen
// from z = 10: 48.3 pixels per unit, the origin at (200, 200); capitals of
// DejaVu Sans are 0.73 of the size high, "HHHH" about 3 sizes long.
TEST_F(FormatsTest, Vrml1AsciiTextIsSetInItsFontStyle) {
  const RenderRun run = RunZovRender({"--viewpoint", "1", "--no-lighting", "--no-fog", "--no-axes", "-o",
                                      "bild.png", FixturePath("formats/vrml1-text.wrl")});
  ASSERT_EQ(run.status, 0) << run.err;
  const RgbImage image = LoadPng("bild.png");
  constexpr double kUnit = 48.28;
  const Extent first = YellowIn(image, 0, 230), second = YellowIn(image, 230, 400);
  ASSERT_GE(first.right, 0) << "no first line";
  ASSERT_GE(second.right, 0) << "no second line";
  EXPECT_NEAR((first.left + first.right) / 2.0, 199.5, 2.0);
  EXPECT_NEAR((second.left + second.right) / 2.0, 199.5, 2.0);
  EXPECT_NEAR(first.bottom, 199, 1) << "first baseline";
  EXPECT_NEAR(second.bottom, 199 + 2 * kUnit, 2) << "second baseline";
  EXPECT_NEAR(first.bottom - first.top, 0.73 * kUnit, 3);
  EXPECT_NEAR(first.right - first.left, 3.0 * kUnit, 0.3 * kUnit);
  EXPECT_NEAR(second.right - second.left, 1.5 * kUnit, 0.3 * kUnit);
}

// X3D classic: a DEF'd red Box in the middle, USE'd on the right; a blue
// IndexedTriangleSet on the left.
TEST_F(FormatsTest, X3dClassicDefAndUse) {
  ExpectHues("x3d-def-use.x3dv", {{85, 218, Hue::kBlue},
                                  {200, 218, Hue::kRed},
                                  {315, 218, Hue::kRed},
                                  {140, 218, Hue::kBackground},
                                  {260, 218, Hue::kBackground}});
}

// X3D XML, from left to right: a green IndexedFaceSet, a blue
// IndexedTriangleSet, a red Shape DEF'd and USE'd.
const std::vector<Probe> kXmlProbes = {{57, 218, Hue::kGreen}, {152, 218, Hue::kBlue}, {247, 218, Hue::kRed},
                                       {342, 218, Hue::kRed},  {105, 218, Hue::kBackground},
                                       {200, 218, Hue::kBackground}, {295, 218, Hue::kBackground}};

TEST_F(FormatsTest, X3dXmlFaceSetsAndUse) { ExpectHues("x3d-faces.x3d", kXmlProbes); }

// The same document gzip-compressed, as .x3dz files are.
TEST_F(FormatsTest, X3dXmlCompressed) {
  const std::string xml = ReadFile(FixturePath("formats/x3d-faces.x3d"));
  gzFile packed = gzopen("faces.x3dz", "wb");
  ASSERT_NE(packed, nullptr);
  gzwrite(packed, xml.data(), static_cast<unsigned>(xml.size()));
  gzclose(packed);
  ExpectHuesOf("faces.x3dz", kXmlProbes);
}

}  // namespace
}  // namespace zov
