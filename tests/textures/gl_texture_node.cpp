/*
 * Tests ImageTextureNode inside a GL context. The format is chosen from a file's first bytes, and
 * a load writes to the console or the log. A later URL replaces an earlier image. The texture
 * object carries wrap and environment modes, and an image-less node leaves texturing off. Uploads
 * must cope with row alignment and size limits, a quad drawn through an AppearanceNode must look
 * right, and each model has a texture budget. Every node goes through Load, then
 * CreateTextureObject, then Draw. The helpers read GL state back, and Ppm writes images whose
 * pixels are known.
 */
#include <GL/gl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "scene/AppearanceNode.h"
#include "scene/MaterialNode.h"
#include "support/MessageLog.h"
#include "textures/ImageTextureNode.h"
#include "textures/TextureBudget.h"
#include "textures/TexturedQuad.h"

namespace zov {
namespace {

using TextureNodeTest = GlTest;

using Rgb = std::array<int, 3>;
// Channel values from 0 to 255, in the same form as the bytes glReadPixels returns.
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kWhite{255, 255, 255};

// A binary PPM of the given rows, the top row first.
std::string Ppm(const std::vector<std::vector<Rgb>>& rows) {
  // The width comes from the first row, so every row must have that length and rows must not be
  // empty. For kFourColours the header is "P6\n2 2\n255\n", followed by 12 bytes.
  std::string text = "P6\n" + std::to_string(rows[0].size()) + " " + std::to_string(rows.size()) + "\n255\n";
  for (const auto& row : rows) {
    for (const Rgb& pixel : row) {
      // Each channel becomes one byte, so only values from 0 to 255 keep their meaning.
      for (int value : pixel) text.push_back(static_cast<char>(value));
    }
  }
  return text;
}

// Red and green above blue and white.
const std::string kFourColours = Ppm({{kRed, kGreen}, {kBlue, kWhite}});

GLint BoundTexture() {
  GLint name = 0;
  // Yields 0 when no texture is bound.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  return name;
}

GLint EnvironmentMode() {
  GLint mode = 0;
  // The environment mode is context state, not part of a texture object, so Draw must set it every
  // time.
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  return mode;
}

// These are the wrap modes of whichever texture is bound at the time, S first, then T.
std::array<GLint, 2> WrapModes() {
  std::array<GLint, 2> modes{};
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &modes[0]);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &modes[1]);
  return modes;
}

// The path must be set before LoadImage, which opens the file and picks the decoder.
void Load(ImageTextureNode& node, const std::string& fileName) {
  node.SetPath(fileName);
  node.LoadImage();
}

TEST_F(TextureNodeTest, TheFormatIsToldFromTheFirstTenBytes) {
  WriteFile("a.ppm", kFourColours);
  WriteFile("short.ppm", "P3\n1 1\n");  // fewer than ten bytes, still PPM
  WriteFile("short.jpg", "\xff\xd8\xff");
  WriteFile("c.jpg", ReadFile(FixturePath("textures/colour-256x128.jpg")));
  WriteFile("exif.jpg", ReadFile(FixturePath("textures/exif-first.jpg")));
  WriteFile("p.png", ReadFile(FixturePath("textures/rgb-8.png")));
  WriteFile("short.png", "\x89PNG\r\n");
  struct Case {
    const char* file;
    bool loaded;
    const char* console;
    const char* log;
  };
  // In these cases a successful load writes only to the log and a failed one only to the console.
  // The 1 x 1 PPM also appends a tab-led note for each side that is not a power of two.
  const Case cases[] = {
      {"a.ppm", true, "", "\nLade Textur 'a.ppm'..."},
      {"short.ppm", true, "",
       "\nLade Textur 'short.ppm'...\tHinweis: Breite=1 ist keine Zweier-Potenz"
       "\tHinweis: Hoehe=1 ist keine Zweier-Potenz"},
      {"c.jpg", true, "", "\nLade Textur 'c.jpg'..."},
      {"exif.jpg", true, "", "\nLade Textur 'exif.jpg'..."},
      {"p.png", true, "", "\nLade Textur 'p.png'..."},
      {"short.png", false, "Image-Format wird nicht unterstuetzt.\n", ""},
      {"short.jpg", false, "Image-Format wird nicht unterstuetzt.\n", ""},
      {"none.ppm", false, "Textur 'none.ppm' nicht gefunden.\n", ""},
  };
  for (const Case& c : cases) {
    // Removing the file and resetting the log lets each case's LogText start empty, so the whole
    // text can be compared.
    std::remove("log.zov");
    ResetMessageLog();
    // The argument is the GL texture name the node binds, as the wrap-mode test checks.
    ImageTextureNode node(1);
    StdoutCapture capture;
    Load(node, c.file);
    EXPECT_EQ(capture.Text(), c.console) << c.file;
    EXPECT_EQ(node.imageLoaded, c.loaded) << c.file;
    // A loaded image and a non-null pixel buffer must always agree.
    EXPECT_EQ(node.pixels != nullptr, c.loaded) << c.file;
    EXPECT_EQ(LogText(), c.log) << c.file;
  }
}

TEST_F(TextureNodeTest, ANewUrlReleasesTheEarlierImage) {
  WriteFile("a.ppm", kFourColours);
  ImageTextureNode node(1);
  Load(node, "a.ppm");
  ASSERT_TRUE(node.imageLoaded);
  EXPECT_EQ(node.width, 2);
  // The pixels start with the bottom row, so the first pixel is blue (0, 0, 255).
  EXPECT_EQ(node.pixels[0], 0);  // the bottom left pixel is blue
  EXPECT_EQ(node.pixels[2], 255);
  StdoutCapture capture;
  // A failed load must drop the earlier image. Without it, CreateTextureObject would still build a
  // texture from the old pixels.
  Load(node, "gone.ppm");
  EXPECT_FALSE(node.imageLoaded);
  EXPECT_EQ(node.pixels, nullptr);
  node.CreateTextureObject();
  EXPECT_FALSE(node.textureReady);
}

TEST_F(TextureNodeTest, TheTextureObjectCarriesTheWrapAndEnvironmentModes) {
  WriteFile("a.ppm", kFourColours);
  struct Case {
    bool repeatS;
    bool repeatT;
    bool modulate;
    std::array<GLint, 2> wrap;
    GLint environment;
  };
  const Case cases[] = {
      {true, true, false, {GL_REPEAT, GL_REPEAT}, GL_DECAL},
      {false, true, false, {GL_CLAMP, GL_REPEAT}, GL_DECAL},
      {true, false, true, {GL_REPEAT, GL_CLAMP}, GL_MODULATE},
  };
  // Each case gets its own name, so the bound-texture check tells the cases apart.
  std::uint32_t name = 1;
  for (const Case& c : cases) {
    ImageTextureNode node(name);
    Load(node, "a.ppm");
    // The modes are set after loading and before the texture object is made.
    node.repeatS = c.repeatS;
    node.repeatT = c.repeatT;
    node.modulate = c.modulate;
    node.CreateTextureObject();
    ASSERT_TRUE(node.textureReady);
    // The binding, environment mode and enable flag are spoiled before Draw, so Draw has to
    // restore each of them.
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisable(GL_TEXTURE_2D);
    node.Draw();
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(BoundTexture(), static_cast<GLint>(name));
    EXPECT_EQ(WrapModes(), c.wrap) << name;
    EXPECT_EQ(EnvironmentMode(), c.environment) << name;
    ++name;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureNodeTest, ATextureWithoutImageLeavesItsShapeUntextured) {
  WriteFile("a.ppm", kFourColours);
  ImageTextureNode good(1);
  Load(good, "a.ppm");
  good.modulate = true;
  good.CreateTextureObject();
  // Drawing a working texture first leaves texturing enabled, so the failed node's Draw must
  // switch it off itself.
  good.Draw();
  StdoutCapture capture;
  ImageTextureNode failed(77);  // a name no other test builds
  Load(failed, "gone.ppm");
  // Reads the console text only to take the "not found" message out of the capture.
  capture.Text();
  failed.CreateTextureObject();
  failed.Draw();
  EXPECT_FALSE(failed.textureReady);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  // No texture object may exist under the failed node's name.
  EXPECT_FALSE(glIsTexture(77));
}

TEST_F(TextureNodeTest, ConstructionResetsTheTextureMatrix) {
  // The texture matrix is spoiled first, so the identity read back must come from the constructor,
  // which must also leave the matrix mode at GL_MODELVIEW.
  glMatrixMode(GL_TEXTURE);
  glScalef(3, 3, 3);
  glMatrixMode(GL_MODELVIEW);
  ImageTextureNode node(1);
  std::array<float, 16> m{};
  glGetFloatv(GL_TEXTURE_MATRIX, m.data());
  EXPECT_EQ(m, (std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

// 15 bytes a row: with the default 4-byte row alignment each later row
// would be read from one or two bytes further on and its colours rotated.
// (Three rows, as GLU loses the top row when it rescales only the width.)
TEST_F(TextureNodeTest, AnImageFivePixelsWideUploadsWithoutRowShift) {
  // The file's top row is blue and its bottom row red. Since pixels are stored bottom row first,
  // texture row 0 must be red and the last row blue.
  WriteFile("five.ppm",
            Ppm({std::vector<Rgb>(5, kBlue), std::vector<Rgb>(5, kGreen), std::vector<Rgb>(5, kRed)}));
  ImageTextureNode node(1);
  Load(node, "five.ppm");
  node.CreateTextureObject();
  GLint width = 0;
  GLint height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  // The uploaded size may differ from 5 x 3 after rescaling, so it is read back from GL.
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 1);
  std::vector<GLubyte> texels(static_cast<std::size_t>(width) * height * 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  const auto texel = [&](int x, int y) {
    const GLubyte* t = &texels[(static_cast<std::size_t>(y) * width + x) * 4];
    return Rgb{t[0], t[1], t[2]};
  };
  // Every texel of both outer rows is checked; a row read from the wrong offset would show other
  // colours there.
  for (int x = 0; x < width; ++x) {
    EXPECT_EQ(texel(x, 0), kRed) << x;
    EXPECT_EQ(texel(x, height - 1), kBlue) << x;
  }
}

// Draws the viewport-filling quad with `appearance` and checks that each
// quarter shows its pixel of the 2 x 2 image (red and green above blue and
// white), as `tint` changes it.
void ExpectQuadrants(AppearanceNode& appearance, const std::function<Rgb(Rgb)>& tint) {
  TexturedQuad quad;
  quad.SetAppearance(&appearance);
  glClear(GL_COLOR_BUFFER_BIT);
  quad.Draw();
  // glReadPixels counts y from the bottom, so the points with the larger y fall on the image's top
  // row, red and green.
  const std::array<std::pair<std::array<int, 2>, Rgb>, 4> expected{{
      {{100, 300}, tint(kRed)},
      {{300, 300}, tint(kGreen)},
      {{100, 100}, tint(kBlue)},
      {{300, 100}, tint(kWhite)},
  }};
  for (const auto& [at, colour] : expected) {
    const Rgb pixel = PixelAt(at[0], at[1]);
    // A tolerance of 3 per channel absorbs rounding in filtering and blending.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(pixel[k], colour[k], 3) << "at " << at[0] << "," << at[1];
  }
}

// The quad covers the viewport: each quarter shows one pixel of the 2 x 2
// image, the image's top row at the top.
TEST_F(TextureNodeTest, ATexturedQuadShowsTheImageUnlitInDecalModeAndTintedInModulateMode) {
  WriteFile("a.ppm", kFourColours);
  for (bool modulate : {false, true}) {
    ImageTextureNode texture(1);
    Load(texture, "a.ppm");
    texture.modulate = modulate;
    texture.CreateTextureObject();
    MaterialNode material;
    // A yellow diffuse colour: in modulate mode red and green stay, blue turns black and white
    // turns yellow. The tint clears the blue channel to match.
    material.SetDiffuseColor(1, 1, 0);
    AppearanceNode appearance;
    appearance.material = &material;
    appearance.hasMaterial = true;
    appearance.texture = &texture;
    appearance.hasTexture = true;
    SCOPED_TRACE(modulate ? "modulate" : "decal");
    ExpectQuadrants(appearance, [&](Rgb c) { return modulate ? Rgb{c[0], c[1], 0} : c; });
    // The quad switches texturing off after drawing, so it must not stay enabled.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  }
}

// PNG textures of every colour form draw like the PPM one: red and green
// above blue and white, alpha ignored.
TEST_F(TextureNodeTest, PngTexturesDrawTheirColours) {
  // 8-bit RGB, 16-bit RGBA, a 2-bit palette and an interlaced file; no material is set.
  for (const char* name : {"rgb-8.png", "rgba-16.png", "palette-2.png", "rgb-8-interlaced.png"}) {
    WriteFile(name, ReadFile(FixturePath(std::string("textures/") + name)));
    ImageTextureNode texture(1);
    Load(texture, name);
    texture.CreateTextureObject();
    AppearanceNode appearance;
    appearance.texture = &texture;
    appearance.hasTexture = true;
    SCOPED_TRACE(name);
    ExpectQuadrants(appearance, [](Rgb c) { return c; });
  }
}

// An image wider than OpenGL's largest texture is shrunk once before the
// upload; its colour survives the box filter.
TEST_F(TextureNodeTest, AnImageLargerThanTheLargestTextureIsShrunkBeforeTheUpload) {
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  // One pixel past the limit forces the shrink. With a limit of 16384 the width is 16385, which
  // shrinks to (16385 + 1) / 2 = 8193.
  const int width = maxSide + 1;
  std::string samples;
  // Every pixel has the same colour, so averaging neighbours by the box filter cannot change it.
  for (int i = 0; i < width * 2; ++i) samples += "\x10\x80\xf0";
  WriteFile("wide.ppm", "P6\n" + std::to_string(width) + " 2\n255\n" + samples);
  ImageTextureNode node(5);
  Load(node, "wide.ppm");
  node.CreateTextureObject();
  ASSERT_TRUE(node.textureReady);
  const int shrunk = (width + 1) / 2;
  EXPECT_EQ(node.width, shrunk);
  EXPECT_EQ(node.height, 2);
  EXPECT_EQ(std::vector<int>(node.pixels.get(), node.pixels.get() + 3), (std::vector<int>{0x10, 0x80, 0xf0}));
  const std::string line = "\tHinweis: Textur " + std::to_string(width) + "x2 zu gross fuer OpenGL, auf " +
                           std::to_string(shrunk) + "x2 verkleinert";
  EXPECT_NE(LogText().find(line), std::string::npos) << LogText();
  GLint uploaded = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &uploaded);
  EXPECT_GT(uploaded, 0);
  // The uploaded width must fit the limit, whatever size the node kept.
  EXPECT_LE(uploaded, maxSide);
}

// Past the model's texture budget further textures are not loaded; a new
// model (a reset) loads them again.
TEST_F(TextureNodeTest, TexturesPastTheModelsBudgetAreNotLoaded) {
  WriteFile("a.ppm", kFourColours);
  ModelTextureBudget().Reset();
  // Leaves only 6 bytes of the budget. The 2 x 2 RGB image needs 12 bytes, so it does not fit.
  ASSERT_TRUE(ModelTextureBudget().Take(kModelTextureBudget - 6));
  ImageTextureNode fits(6);
  Load(fits, "a.ppm");
  EXPECT_FALSE(fits.imageLoaded);  // 12 bytes: more than the 6 left
  ImageTextureNode after(7);
  Load(after, "a.ppm");
  EXPECT_FALSE(after.imageLoaded);
  const std::string log = LogText();
  // The budget message appears once, and the second refused node writes nothing to the log.
  EXPECT_EQ(log,
            "\nLade Textur 'a.ppm'...\nTexturen des Modells brauchen mehr als 512 MB, weitere Texturen "
            "werden nicht geladen.");
  // A reset gives the whole budget back, so the same node loads the image again.
  ModelTextureBudget().Reset();
  Load(after, "a.ppm");
  EXPECT_TRUE(after.imageLoaded);
}

}  // namespace
}  // namespace zov
