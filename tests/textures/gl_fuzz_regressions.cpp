// Every input the fuzz targets once found a fault with, kept in
// tests/fixtures/fuzz/ and named after its target ("model-", "vrml1-",
// "x3d-", "ppm-", "jpeg-", "png-") and what it did. Each is run through its target's code
// again: it must come back (the sanitizer build checks the memory use).
#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "textures/JpegReader.h"
#include "textures/PngReader.h"
#include "textures/PpmReader.h"

namespace zov {
namespace {

using FuzzRegressionTest = GlTest;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Decodes the image and reads every row it hands out.
void DecodeImage(const std::string& name, const std::string& path) {
  int width = 0;
  int height = 0;
  PixelBuffer pixels;
  if (StartsWith(name, "ppm-")) pixels = ReadPPM(path.c_str(), width, height);
  if (StartsWith(name, "jpeg-")) pixels = ReadJPEG(path.c_str(), width, height);
  if (StartsWith(name, "png-")) pixels = ReadPNG(path.c_str(), width, height);
  if (!pixels) return;
  ASSERT_GT(width, 0) << name;
  ASSERT_GT(height, 0) << name;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  unsigned sum = 0;
  for (int row = 0; row < height; ++row) sum += pixels[row * rowBytes + rowBytes - 1];
  (void)sum;
}

TEST_F(FuzzRegressionTest, EveryKeptInputLoadsAgain) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FixturePath("fuzz"))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string path = FixturePath("fuzz/" + name);
    if (StartsWith(name, "model-") || StartsWith(name, "x3d-")) {
      Model model(path);
      model.Draw();
      glFinish();
    } else if (StartsWith(name, "vrml1-")) {
      // The target writes a VRML 1.0 header before every input.
      WriteFile("eingabe.wrl", "#VRML V1.0 ascii\n" + ReadFile(path));
      Model model("eingabe.wrl");
      model.Draw();
      glFinish();
    } else {
      DecodeImage(name, path);
    }
  }
}

}  // namespace
}  // namespace zov
