// The other VRML-family encodings as zov-render draws them, checked by
// pixels of small fixtures: VRML 1.0 state and material bindings, X3D in the
// classic and the XML encoding, plain and gzip-compressed. Lighting and fog
// are off, so each shape shows its plain colour.
#include <zlib.h>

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
