// Geometry drawn as VRML97 defines it, checked by pixels of small fixtures
// (tests/fixtures/vrml97): primitive sizes and placement, texture mapping of
// primitives and of face sets without texture coordinates, a geometry shared
// by Shapes of different appearances, crease smoothing, the normal of a
// non-convex face, nesting deeper than OpenGL's matrix stack, and the
// older conventions "#zov:OldGeometry" keeps.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tools/Hues.h"
#include "tools/RenderRunner.h"

namespace zov {
namespace {

// The start camera: 19 pixels per unit at the origin's depth, the origin at
// column 200, row 219.
Probe At(double x, double y, Hue hue) {
  return {200 + static_cast<int>(std::lround(19 * x)), 219 - static_cast<int>(std::lround(19 * y)), hue};
}

class Vrml97GeometryTest : public TempDirTest {
 protected:
  RgbImage Render(const std::string& model, std::vector<std::string> options) {
    options.insert(options.end(), {"--no-axes", "-o", "bild.png", model});
    const RenderRun run = RunZovRender(options);
    EXPECT_EQ(run.status, 0) << run.err;
    return LoadPng("bild.png");
  }

  // Renders unlit and checks each probe.
  void ExpectHues(const std::string& model, const std::vector<Probe>& probes) {
    const RgbImage image = Render(model, {"--no-lighting", "--no-fog"});
    for (const Probe& p : probes) {
      EXPECT_STREQ(Name(HueAt(image, p.x, p.y)), Name(p.hue)) << model << " at " << p.x << ", " << p.y;
    }
  }

  static std::string Fixture(const std::string& name) { return FixturePath("vrml97/" + name); }
};

TEST_F(Vrml97GeometryTest, CylindersAndConesHaveTheirExtentsCentredOnTheOrigin) {
  ExpectHues(
      Fixture("primitive-sizes.wrl"),
      {// Cylinder {}: radius 1, from y -1 to 1.
       At(-4, 0.8, Hue::kRed), At(-4, -0.8, Hue::kRed), At(-4, 1.4, Hue::kGrey), At(-2.5, 0, Hue::kGrey),
       // Cylinder { radius 0.5 height 4 }: from y -2 to 2.
       At(-1.5, 1.8, Hue::kGreen), At(-1.5, -1.8, Hue::kGreen), At(-1.5, 2.6, Hue::kGrey),
       // Cone {}: the base at y -1, the apex at 1.
       At(1.5, -0.8, Hue::kBlue), At(1.5, 0.3, Hue::kBlue), At(1.5, 1.4, Hue::kGrey),
       At(0.2, -0.8, Hue::kGrey),
       // Cone { bottomRadius 0.5 height 3 }: from y -1.5 to 1.5.
       At(4, -1.3, Hue::kYellow), At(4, 1.0, Hue::kYellow), At(4, 1.9, Hue::kGrey)});
}

TEST_F(Vrml97GeometryTest, PrimitiveTexturesWrapAsVrml97Says) {
  ExpectHues(
      Fixture("primitive-textures.wrl"),
      {// The cylinder's texture wraps from the back: its front shows the
       // image's middle, the left half left of the centre.
       At(-3.5, 0, Hue::kRed), At(-2.5, 0, Hue::kBlue),
       // The box's top face, turned to the viewer: the image's top
       // (red) lies towards -z, now up.
       At(0, 0.5, Hue::kRed), At(0, -0.5, Hue::kBlue),
       // The sphere: the image's top half on the northern half.
       At(3, 0.5, Hue::kRed), At(3, -0.5, Hue::kBlue), At(2.5, 0.3, Hue::kRed), At(3.5, -0.3, Hue::kBlue)});
}

// The square shows the image's quadrants in its corners; the rectangle
// twice as wide as high takes the image's whole width but half its height.
TEST_F(Vrml97GeometryTest, FaceSetsWithoutTexCoordMapTheirBoundingBox) {
  ExpectHues(Fixture("faceset-default-texcoords.wrl"),
             {At(-3.7, 1.2, Hue::kRed), At(-1.3, 1.2, Hue::kGreen), At(-3.7, -1.2, Hue::kBlue),
              At(-1.3, -1.2, Hue::kYellow), At(1.3, 0.5, Hue::kBlue), At(3.7, 0.5, Hue::kYellow),
              At(1.3, -0.5, Hue::kBlue), At(3.7, -0.5, Hue::kYellow)});
}

// A geometry USEd by a second Shape is drawn with that Shape's appearance:
// a Box in place, a face set large enough to be drawn from buffer objects,
// and a Box inside a Group that is itself used twice (a shared list).
TEST_F(Vrml97GeometryTest, SharedGeometryTakesEachShapesAppearance) {
  ExpectHues(Fixture("shared-geometry.wrl"), {At(-2, 0, Hue::kRed), At(2, 0, Hue::kBlue)});

  std::string grid = "IndexedFaceSet { coord Coordinate { point [";
  constexpr int kSide = 33;  // 1,089 points: drawn from buffers
  for (int j = 0; j < kSide; ++j) {
    for (int i = 0; i < kSide; ++i)
      grid += " " + std::to_string(i / 16.0 - 1) + " " + std::to_string(j / 16.0 - 1) + " 0";
  }
  grid += " ] } coordIndex [";
  for (int j = 0; j + 1 < kSide; ++j) {
    for (int i = 0; i + 1 < kSide; ++i) {
      const int a = j * kSide + i;
      grid += " " + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + 1 + kSide) +
              " " + std::to_string(a + kSide) + " -1";
    }
  }
  grid += " ] }";
  const std::string red = "appearance Appearance { material Material { diffuseColor 1 0 0 } }";
  const std::string blue = "appearance Appearance { material Material { diffuseColor 0 0 1 } }";
  WriteFile("geteilt.wrl",
            "#VRML V2.0 utf8\n"
            "Transform { translation -3 2 0 children Shape { " +
                red + " geometry DEF Grid " + grid +
                " } }\n"
                "Transform { translation 3 2 0 children Shape { " +
                blue +
                " geometry USE Grid } }\n"
                "Transform { translation -3 -2 0 children DEF Held Group { children Shape { " +
                red +
                " geometry DEF Block Box { } } } }\n"
                "Transform { translation 0 -2 0 children USE Held }\n"
                "Transform { translation 3 -2 0 children Shape { " +
                blue + " geometry USE Block } }\n");
  ExpectHues("geteilt.wrl", {At(-3, 2, Hue::kRed), At(3, 2, Hue::kBlue), At(-3, -2, Hue::kRed),
                             At(0, -2, Hue::kRed), At(3, -2, Hue::kBlue)});
}

// Lit, the vase smoothed with creaseAngle 1.57 shows no edge between its
// bands or segments: inside its outline neighbouring pixels differ little
// (faces shaded flat, or hard edges, differ by 40 and more).
TEST_F(Vrml97GeometryTest, CreaseAngleSmoothsTheVaseWithoutHardEdges) {
  const RgbImage image = Render(Fixture("crease-vase.wrl"), {});
  const auto at = [&](int x, int y) {
    return &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
  };
  // A pixel of the vase (orange) whose neighbours within three pixels are of it too.
  const auto inside = [&](int x, int y) {
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const unsigned char* p = at(x + dx, y + dy);
        if (p[0] == p[1]) return false;
      }
    }
    return true;
  };
  int worst = 0, compared = 0;
  for (int y = 4; y + 5 < image.height; ++y) {
    for (int x = 4; x + 5 < image.width; ++x) {
      if (!inside(x, y) || !inside(x + 1, y) || !inside(x, y + 1)) continue;
      ++compared;
      for (const unsigned char* q : {at(x + 1, y), at(x, y + 1)}) {
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(at(x, y)[c] - q[c]));
      }
    }
  }
  EXPECT_GT(compared, 3000);
  EXPECT_LE(worst, 16);
}

// The gear's convex and reflex corners balance; its normal still faces the
// viewer, so it is lit as the square beside it.
TEST_F(Vrml97GeometryTest, ConcaveFaceIsLitLikeTheSquareBesideIt) {
  const RgbImage image = Render(Fixture("concave-gear.wrl"), {});
  const auto colour = [&](double x, double y) {
    const Probe p = At(x, y, Hue::kOther);
    const std::size_t i = (static_cast<std::size_t>(p.y) * image.width + p.x) * 3;
    return std::vector<int>{image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
  };
  const std::vector<int> square = colour(3.5, 0);
  EXPECT_GT(square[0], 150);  // lit yellow
  for (const auto& point : std::vector<std::pair<double, double>>{
           {-3.5, 0}, {-2, 0}, {-5, 0}, {-3.5, 1.5}, {-3.5, -1.5}, {-4.5, 1}, {-2.5, -1}, {-1, 0.4}}) {
    const std::vector<int> gear = colour(point.first, point.second);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(gear[c], square[c], 3) << "at " << point.first << ", " << point.second;
  }
}

TEST_F(Vrml97GeometryTest, NestingDeeperThanTheMatrixStackPlacesEveryBox) {
  ExpectHues(
      Fixture("deep-nesting.wrl"),
      {At(-1.5, 1, Hue::kRed), At(-1.5, 0, Hue::kRed), At(1.5, -1.5, Hue::kGreen), At(1.5, -1, Hue::kBlue),
       At(3, -1, Hue::kBlue), At(-1.5, 0.5, Hue::kGrey), At(0, -1, Hue::kGrey)});
}

// The fixture's picture was drawn before zov followed VRML97's definitions;
// with "#zov:OldGeometry" it is drawn the same, without it differently.
TEST_F(Vrml97GeometryTest, OldGeometryKeepsThePictureDrawnBefore) {
  const RgbImage reference = LoadPng(Fixture("old-geometry.png"));
  const RgbImage kept = Render(Fixture("old-geometry.wrl"), {});
  EXPECT_LE(CountDifferingPixels(kept, reference), AllowedDifferingPixels(reference));

  std::string text = ReadFile(Fixture("old-geometry.wrl"));
  text.erase(text.find("#zov:OldGeometry"), std::string("#zov:OldGeometry").size());
  WriteFile("neu.wrl", text);
  for (const char* texture : {"left-red-right-blue.ppm", "top-red-bottom-blue.ppm", "quadrants.ppm"}) {
    WriteFile(texture, ReadFile(Fixture(texture)));
  }
  const RgbImage current = Render("neu.wrl", {});
  EXPECT_GT(CountDifferingPixels(current, reference), 20 * AllowedDifferingPixels(reference));
}

}  // namespace
}  // namespace zov
