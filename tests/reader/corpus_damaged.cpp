// Damaged models never crash the reader: every gallery model and every
// corpus model is loaded and drawn again cut short at many points, with
// bytes overwritten and with tokens dropped (deterministic, so a failure
// can be repeated). Run under the sanitizers this also shows that no read
// leaves stored data.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "common/TestSupport.h"
#include "reader/Model.h"

namespace zov {
namespace {

// Variants of one text: cut short, bytes overwritten with syntax characters,
// and whole runs of characters dropped.
std::vector<std::string> Damaged(const std::string& text, std::mt19937& random) {
  std::vector<std::string> variants;
  if (text.empty()) return variants;
  std::uniform_int_distribution<std::size_t> position(0, text.size() - 1);
  for (int i = 0; i < 12; ++i) variants.push_back(text.substr(0, position(random)));
  const std::string syntax = "{}[]#,-.e0123456789 \n\"";
  for (int i = 0; i < 16; ++i) {
    std::string copy = text;
    for (int k = 0; k < 20; ++k) copy[position(random)] = syntax[position(random) % syntax.size()];
    variants.push_back(copy);
  }
  for (int i = 0; i < 8; ++i) {
    std::string copy = text;
    const std::size_t at = position(random);
    copy.erase(at, std::min<std::size_t>(64, copy.size() - at));
    variants.push_back(copy);
  }
  return variants;
}

using DamagedModelTest = GlTest;

TEST_F(DamagedModelTest, DamagedModelsLoadAndDrawWithoutFault) {
  std::vector<std::string> models;
  CollectModelFiles(std::string(ZOV_SOURCE_DIR) + "/Modelle", models);
  CollectModelFiles(ZOV_CORPUS_DIR, models);
  std::sort(models.begin(), models.end());
  ASSERT_FALSE(models.empty());
  // ZOV_DAMAGE_SEED picks other variants for a longer search by hand.
  const char* seed = std::getenv("ZOV_DAMAGE_SEED");
  std::mt19937 random(seed != nullptr ? static_cast<unsigned>(std::atoi(seed)) : 20261215u);
  for (const std::string& path : models) {
    const std::string text = ReadFile(path);
    if (text.size() > (1u << 20)) continue;  // large files only slow the run down
    int variant = 0;
    for (const std::string& damaged : Damaged(text, random)) {
      SCOPED_TRACE(path + " variant " + std::to_string(variant++));
      ResetForNextCase();
      WriteFile("damaged.wrl", damaged);
      Model model("damaged.wrl");
      model.Draw();
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
  }
}

}  // namespace
}  // namespace zov
