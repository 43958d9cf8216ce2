// The look of a world as zov-render draws it, checked by pixels of small
// fixtures (tests/fixtures/look/): materials in full, unlit shapes and lines,
// two-sided lighting, the file's lights, Background, transparency, texture
// alpha, Text, PixelTexture and GIF. Most fixtures look from a Viewpoint at
// (0, 0, 10) with a 45 degree field: 48.3 pixels per unit at z = 0, the
// origin at (200, 200).
#include <algorithm>
#include <array>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

using Rgb = std::array<int, 3>;

constexpr double kPixelsPerUnit = 48.28;

int Column(double x) { return static_cast<int>(200.0 + x * kPixelsPerUnit + 0.5); }
int Row(double y) { return static_cast<int>(200.0 - y * kPixelsPerUnit + 0.5); }

Rgb At(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

std::string Text(const Rgb& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

class LookTest : public TempDirTest {
 protected:
  // Renders the fixture from its first Viewpoint (unless the options name
  // another) without fog and axes.
  RgbImage Render(const std::string& fixture, std::vector<std::string> options = {}) {
    if (std::find(options.begin(), options.end(), "--viewpoint") == options.end()) {
      options.insert(options.end(), {"--viewpoint", "1"});
    }
    options.insert(options.end(), {"--no-fog", "--no-axes", "-o", "bild.png", FixturePath("look/" + fixture)});
    const RenderRun run = RunZovRender(options);
    EXPECT_EQ(run.status, 0) << run.err;
    return LoadPng("bild.png");
  }

  void ExpectColour(const RgbImage& image, int x, int y, const Rgb& expected, int tolerance, const char* what) {
    const Rgb found = At(image, x, y);
    EXPECT_TRUE(Near(found, expected, tolerance))
        << what << " at " << x << ", " << y << ": " << Text(found) << " instead of " << Text(expected);
  }
};

TEST_F(LookTest, LinesAreUnlitInTheirEmissiveColourWhiteWithoutMaterialOrInTheirColours) {
  const RgbImage image = Render("emissive-lines.wrl");
  ExpectColour(image, 200, Row(0.0), {255, 0, 0}, 2, "emissive red band");
  ExpectColour(image, 150, Row(-1.5), {255, 255, 255}, 2, "band without material");
  ExpectColour(image, 250, Row(1.5), {0, 255, 0}, 2, "band with a Color node");
}

TEST_F(LookTest, ABlackSurfaceGlowsGreenAndASpecularColourGivesAHighlight) {
  const RgbImage image = Render("glowing-black.wrl");
  ExpectColour(image, Column(-1.5), 200, {0, 255, 0}, 2, "glowing black box");
  // The sphere's diffuse colour has no green: only a highlight brings it.
  int brightest = 0;
  for (int y = Row(1.0); y <= Row(-1.0); ++y) {
    for (int x = Column(0.5); x <= Column(2.5); ++x) brightest = std::max(brightest, At(image, x, y)[1]);
  }
  EXPECT_GT(brightest, 150);
}

// Three points on each box, on different faces of the turned box.
const std::array<std::array<int, 2>, 3> kBoxOffsets = {{{0, 0}, {-18, 14}, {16, -16}}};

TEST_F(LookTest, ShapesWithoutMaterialAreUnlitWhite) {
  const RgbImage image = Render("unlit-white.wrl");
  for (double x : {-1.5, 1.5}) {
    for (const auto& offset : kBoxOffsets) {
      ExpectColour(image, Column(x) + offset[0], 200 + offset[1], {255, 255, 255}, 1, "unlit box");
    }
  }
}

TEST_F(LookTest, AnOldModelLightsShapesWithoutMaterialInGrey) {
  const RgbImage image = Render("old-geometry-grey.wrl");
  int darkest = 255;
  for (const auto& offset : kBoxOffsets) {
    const Rgb c = At(image, Column(-1.5) + offset[0], 200 + offset[1]);
    EXPECT_TRUE(c[0] == c[1] && c[1] == c[2]) << Text(c);
    darkest = std::min(darkest, c[0]);
  }
  EXPECT_LT(darkest, 230);
}

TEST_F(LookTest, ASolidFalseFaceSetIsLitOnItsBack) {
  const RgbImage image = Render("two-sided.wrl");
  const Rgb front = At(image, Column(0.0), 200);
  EXPECT_GT(front[0], 100);
  ExpectColour(image, Column(-2.5), 200, front, 3, "back of the solid FALSE quad");
  EXPECT_LT(At(image, Column(2.5), 200)[0], front[0] - 40) << "back of the solid quad";
}

TEST_F(LookTest, ADirectionalLightLightsItsGroupOnlyWithZovsLightOff) {
  const RgbImage image = Render("directional-light.wrl");
  const int upper = Row(1.2), lower = Row(-1.2);
  // The turned box shows its left face lit at about 45 degrees, its right
  // face turned away from the light.
  ExpectColour(image, Column(-0.35), upper, {180, 180, 180}, 8, "face towards the light");
  ExpectColour(image, Column(0.35), upper, {0, 0, 0}, 2, "face away from the light");
  ExpectColour(image, Column(-0.35), lower, {0, 0, 0}, 2, "box of the sibling group");
  ExpectColour(image, Column(0.35), lower, {0, 0, 0}, 2, "box of the sibling group");
}

// Seen from 8 above, the floor's units are 48.3 / 0.8 pixels wide.
TEST_F(LookTest, APointLightFallsOffAndASpotLightEndsAtItsCone) {
  const RgbImage image = Render("point-spot.wrl");
  const auto at = [&](double x, double z) { return At(image, static_cast<int>(200 + x * 60.35), static_cast<int>(200 + z * 60.35))[0]; };
  EXPECT_GT(at(-1.0, 0.0), 150) << "under the point light";
  EXPECT_LT(at(-1.0, 0.8), at(-1.0, 0.3) - 30) << "farther from the point light";
  EXPECT_GT(at(1.0, 0.0), 150) << "inside the spot's cone";
  EXPECT_LT(at(1.0, 0.6), 5) << "outside the spot's cone";
  EXPECT_LT(at(-1.9, 1.9), 40) << "far corner";
}

TEST_F(LookTest, OneSkyColourFillsTheBackground) {
  const RgbImage image = Render("sky-colour.wrl");
  for (const auto& corner : std::vector<std::array<int, 2>>{{2, 2}, {397, 2}, {2, 397}, {397, 397}}) {
    ExpectColour(image, corner[0], corner[1], {51, 102, 204}, 2, "sky");
  }
  const Rgb box = At(image, 200, 200);
  EXPECT_TRUE(box[0] > 150 && box[1] < 10 && box[2] < 10) << "red box before the sky: " << Text(box);
}

// The focal length is 200 / tan(22.5 degrees) = 482.8 pixels.
TEST_F(LookTest, ASkyGradientAndAGroundThatEndsAtItsLastAngle) {
  const RgbImage level = Render("sky-gradient.wrl");
  // The top row looks 22.5 degrees up: three quarters of the way from the
  // zenith's blue to the horizon's yellow.
  ExpectColour(level, 200, 0, {191, 191, 64}, 6, "sky 22.5 degrees up");
  ExpectColour(level, 200, 190, {254, 254, 3}, 6, "sky near the horizon");
  // Below the horizon the ground has ended: the sky's last colour shows.
  ExpectColour(level, 200, 399, {255, 255, 0}, 2, "below the horizon, past the ground");
  const RgbImage down = Render("sky-gradient.wrl", {"--viewpoint", "2"});
  // Looking 0.5 radians down, the ground's edge (1 radian from the nadir)
  // lies about 37 rows below the middle; the bottom row is 0.68 radians
  // from the nadir.
  ExpectColour(down, 200, 220, {255, 255, 0}, 2, "sky above the ground's edge");
  ExpectColour(down, 200, 399, {87, 85, 0}, 8, "ground near the bottom");
}

TEST_F(LookTest, AHalfTransparentQuadListedBeforeTheWallBehindItLetsItShow) {
  const RgbImage image = Render("transparent-before-wall.wrl", {"--no-lighting"});
  ExpectColour(image, 200, 200, {128, 0, 127}, 3, "red over blue");
  ExpectColour(image, Column(1.5), 200, {0, 0, 255}, 2, "wall beside the quad");
}

TEST_F(LookTest, TransparentTexelsShowTheWallInDecalAndModulateMode) {
  for (const char* fixture : {"rgba-texture-decal.wrl", "rgba-texture-modulate.wrl"}) {
    const RgbImage image = Render(fixture, {"--no-lighting"});
    // Texel centres: the opaque left column at s = 0.25, the clear right
    // one at s = 0.75; RGBA above, palette with tRNS below.
    for (double y : {1.1, -1.1}) {
      ExpectColour(image, Column(-0.5), Row(y + 0.5), {255, 0, 0}, 10, fixture);
      ExpectColour(image, Column(0.5), Row(y + 0.5), {0, 0, 255}, 10, fixture);
    }
  }
}

TEST_F(LookTest, HhhhIsCentredOnItsBaseline) {
  const RgbImage image = Render("text-hhhh.wrl", {"--no-lighting"});
  int left = 400, right = -1, top = 400, bottom = -1;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      const Rgb c = At(image, x, y);
      if (!(c[0] > 200 && c[1] > 200 && c[2] < 50)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, 0) << "no text drawn";
  EXPECT_NEAR((left + right) / 2.0, 199.5, 2.0) << left << " to " << right;
  EXPECT_NEAR(bottom, 199, 1) << "baseline";
  // Capitals of DejaVu Sans are 0.73 of the em high; four H are about 3 ems.
  EXPECT_NEAR(bottom - top, 0.73 * kPixelsPerUnit, 3);
  EXPECT_NEAR(right - left, 3.0 * kPixelsPerUnit, 0.3 * kPixelsPerUnit);
}

TEST_F(LookTest, APixelTextureAndAGifShowTheirFourColoursInTheRightCorners) {
  const RgbImage image = Render("pixel-gif-textures.wrl");
  for (double centre : {-1.2, 1.2}) {
    // Pixel centres lie near, not on, the texel centres.
    ExpectColour(image, Column(centre - 0.5), Row(-0.5), {255, 0, 0}, 10, "bottom left");
    ExpectColour(image, Column(centre + 0.5), Row(-0.5), {0, 255, 0}, 10, "bottom right");
    ExpectColour(image, Column(centre - 0.5), Row(0.5), {0, 0, 255}, 10, "top left");
    ExpectColour(image, Column(centre + 0.5), Row(0.5), {255, 255, 0}, 10, "top right");
  }
}

}  // namespace
}  // namespace zov
