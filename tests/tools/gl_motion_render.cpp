// Worlds that move, as zov-render --time draws them, checked by pixels of
// small fixtures: a box moved by a PositionInterpolator at two times of its
// looping cycle, a bar turned upright by an OrientationInterpolator, a
// Material's colour from a ColorInterpolator, a quad grown by a
// CoordinateInterpolator, routes that cannot be made.
#include <regex>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool IsBackground(const Rgb& c) { return c.r == c.g && c.g == c.b; }

struct Probe {
  int x, y;
  bool shape;  // the shape's colour there, or the grey background
};

struct TimedCase {
  const char* fixture;
  const char* time;
  std::vector<Probe> probes;
};

class MotionRenderTest : public TempDirTest {
 protected:
  RgbImage Render(const std::string& fixture, const std::string& time, std::vector<std::string> options = {}) {
    options.insert(options.end(), {"--no-axes", "--time", time, "-o", "bild.png", FixturePath("motion/" + fixture)});
    run = RunZovRender(options);
    EXPECT_EQ(run.status, 0) << run.err;
    return LoadPng("bild.png");
  }
  RenderRun run;
};

// The start view shows about 19 pixels per unit around the image centre
// (200, 219).
TEST_F(MotionRenderTest, InterpolatorsPlaceShapesAtTheirTime) {
  const std::vector<TimedCase> cases = {
      // x from -6 to 6 in 4 s, looping: -3 at 1 s, +3 at 7 s.
      {"position.wrl", "1", {{142, 219, true}, {258, 219, false}, {200, 219, false}}},
      {"position.wrl", "7", {{258, 219, true}, {142, 219, false}, {200, 219, false}}},
      // The same, 20 levels deep with 20 more below the moving Transform.
      {"deep-position.wrl", "1", {{142, 219, true}, {258, 219, false}, {200, 219, false}}},
      {"deep-position.wrl", "7", {{258, 219, true}, {142, 219, false}, {200, 219, false}}},
      // A bar along x, upright at half its 2 s cycle.
      {"orientation.wrl", "0", {{290, 219, true}, {200, 130, false}}},
      {"orientation.wrl", "1", {{200, 130, true}, {290, 219, false}}},
      // A quad 2 units wide, 12 after 2 s: 7 at 1 s.
      {"coordinate.wrl", "0", {{200, 219, true}, {250, 219, false}}},
      {"coordinate.wrl", "1", {{250, 219, true}, {290, 219, false}}},
      {"coordinate.wrl", "2", {{290, 219, true}}},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " at " + c.time + " s");
    const RgbImage image = Render(c.fixture, c.time);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(!IsBackground(PixelAt(image, p.x, p.y)), p.shape) << "at " << p.x << ", " << p.y;
    }
  }
}

// Red to blue in 4 s, interpolated in HSV space: at three quarters the hue
// is 270 degrees, half red and full blue.
TEST_F(MotionRenderTest, ColorInterpolatorChangesMaterialInHsv) {
  const RgbImage image = Render("color.wrl", "3", {"--no-lighting"});
  const Rgb c = PixelAt(image, 200, 219);
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_NEAR(c.g, 0, 3);
  EXPECT_NEAR(c.b, 255, 3);
}

// Each route that cannot be made is named in the log; the good ones run.
TEST_F(MotionRenderTest, BadRoutesAreDroppedWithALogLine) {
  const RgbImage image = Render("bad-routes.wrl", "0.5", {"--stats"});
  EXPECT_NE(run.out.find("routes: 2"), std::string::npos) << run.out;
  const std::string log = ReadFile("log.zov");
  for (const char* expected : {"Knoten 'Nowhere' unbekannt", "'Clock' hat kein eventOut 'nothing'",
                               "Typen verschieden (SFTime nach SFFloat)", "'Path' hat kein eventIn 'value_changed'"}) {
    EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
  }
  // Half a second into a 1 s loop the box stands at x = 0.5.
  EXPECT_FALSE(IsBackground(PixelAt(image, 200 + 10, 219)));
}

// The motion of position.wrl computed by a javascript: Script (a Java url
// before it is passed over): the box stands where the interpolator puts it.
TEST_F(MotionRenderTest, ScriptComputesTheSameMotion) {
  for (const char* time : {"1", "7"}) {
    SCOPED_TRACE(time);
    const RgbImage byScript = Render("script.wrl", time, {"--stats"});
    EXPECT_NE(LogText().find("Java wird nicht ausgefuehrt"), std::string::npos) << LogText();
    EXPECT_NE(run.out.find("scripts: 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Bahn zov 0 0 0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Aufrufe "), std::string::npos) << run.out;  // shutdown ran
    const RgbImage byInterpolator = Render("position.wrl", time);
    EXPECT_LE(CountDifferingPixels(byScript, byInterpolator), 0);
  }
}

// Seen from 60 degrees to the side, the panel a Billboard turns keeps its
// width; the one beside it shows half of it. So too when the Billboard
// stands deeper than OpenGL's matrix stack, with Transforms below it.
TEST_F(MotionRenderTest, BillboardTurnsToTheViewer) {
  for (const char* model : {"billboard.wrl", "deep-billboard.wrl"}) {
    SCOPED_TRACE(model);
    const RgbImage image = Render(model, "0", {"--no-lighting", "--rotate", "0,60"});
    int turned = 0, still = 0;
    for (int x = 0; x < image.width; ++x) {
      turned += PixelAt(image, x, 219 - 48).r > 200 ? 1 : 0;
      still += PixelAt(image, x, 219 + 48).b > 200 ? 1 : 0;
    }
    EXPECT_GT(turned, 140);
    EXPECT_LT(still, turned * 2 / 3);
    EXPECT_GT(still, 40);
  }
}

// A marker that a ProximitySensor keeps ahead of the viewer stays in the
// middle of the picture however the view is turned.
TEST_F(MotionRenderTest, ProximitySensorLetsAMarkerFollowTheViewer) {
  for (const char* rotation : {"0,0", "30,40", "-20,150"}) {
    SCOPED_TRACE(rotation);
    const RgbImage image = Render("proximity.wrl", "0.1", {"--no-lighting", "--rotate", rotation});
    const Rgb c = PixelAt(image, 200, 200);
    EXPECT_TRUE(c.g > 200 && c.r < 50) << c.r << " " << c.g << " " << c.b;
  }
}

// A VisibilitySensor's box in view turns the panel green; carried out of
// the view, red again. A NavigationInfo bound by an event with headlight
// FALSE switches zov's light off: only the box's emissive blue is left.
TEST_F(MotionRenderTest, VisibilityAndABoundNavigationInfoChangeThePicture) {
  const struct {
    const char* fixture;
    const char* time;
    bool (*expected)(const Rgb&);
    const char* what;
  } cases[] = {
      {"visibility.wrl", "0.5", [](const Rgb& c) { return c.g > 200 && c.r < 50; }, "green while seen"},
      {"visibility.wrl", "3", [](const Rgb& c) { return c.r > 200 && c.g < 50; }, "red once out of view"},
      {"navigation-bind.wrl", "0.5", [](const Rgb& c) { return c.r > 100 && c.g > 100; }, "lit white"},
      {"navigation-bind.wrl", "2", [](const Rgb& c) { return c.r < 20 && c.g < 20 && c.b > 80 && c.b < 130; },
       "emissive blue alone"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.fixture) + " at " + test.time + ": " + test.what);
    const RgbImage image = Render(test.fixture, test.time);
    const Rgb c = PixelAt(image, 200, 219);
    EXPECT_TRUE(test.expected(c)) << c.r << " " << c.g << " " << c.b;
  }
}

// A Viewpoint bound by an event becomes the camera: the box 6 units ahead
// fills the middle of the picture.
TEST_F(MotionRenderTest, BoundViewpointBecomesTheCamera) {
  const RgbImage image = Render("bind.wrl", "0.1", {"--no-lighting"});
  for (int x : {120, 200, 280}) {
    const Rgb c = PixelAt(image, x, 200);
    EXPECT_TRUE(c.g > 200 && c.r < 50) << x << ": " << c.r << " " << c.g << " " << c.b;
  }
}

// The field types' methods, the Browser, createVrmlFromString and writing
// a node's field directly, seen in what the Script prints and draws.
TEST_F(MotionRenderTest, ScriptFieldTypesBrowserAndDirectOutput) {
  const RgbImage image = Render("script-types.wrl", "0.5");
  for (const char* line : {"multVec 0 1 0", "multiply 3.142 inverse -1.571", "cross 0 0 1", "points 2 5 12.450",
                           "hsv 0 1 1 green 0 1 0", "words 2 zwei", "browser zov 1.0 0", "made 1", "children 1",
                           "ticks 1"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
  // The box it made stands where the script moved it.
  EXPECT_FALSE(IsBackground(PixelAt(image, 200 + 4 * 19, 219)));
  EXPECT_TRUE(IsBackground(PixelAt(image, 200, 219)));
}

// A Script that throws, one that never returns and one that eats memory
// are each logged (the last two stopped for good); the world goes on. The
// memory eater fills 64 MB before it is refused, which a loaded machine may
// not manage within the time budget: then the time stops it.
TEST_F(MotionRenderTest, FailingScriptsAreLoggedAndTheWorldGoesOn) {
  const RgbImage image = Render("bad-scripts.wrl", "1");
  const std::string log = LogText();
  for (const char* expected : {"Script 'Thrower': Fehler: Error: kaputt bei",
                               "Script 'Runner': laenger als 200 ms gelaufen: abgebrochen und abgeschaltet."}) {
    EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
  }
  EXPECT_TRUE(log.find("Script 'Eater': mehr als 64 MB Speicher: abgebrochen und abgeschaltet.") != std::string::npos ||
              log.find("Script 'Eater': laenger als 200 ms gelaufen") != std::string::npos)
      << log;
  EXPECT_FALSE(IsBackground(PixelAt(image, 142, 219)));
}

}  // namespace
}  // namespace zov
