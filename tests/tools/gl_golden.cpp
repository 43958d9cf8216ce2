// Each gallery model rendered by zov-render against its committed reference
// image. A changed picture fails with the number of differing pixels and is
// written beside the build's tests for inspection.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tools/RenderRunner.h"

namespace zov {
namespace {

struct GalleryView {
  std::string model;
  std::vector<std::string> options;
};

// Reads golden/views.txt one line at a time, skipping blank lines and lines that start with '#';
// the first word is the model and the rest are options. A missing file gives an empty list, which
// the size check in the test reports.
std::vector<GalleryView> ReadViews() {
  std::ifstream file(FixturePath("golden/views.txt"));
  std::vector<GalleryView> views;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    GalleryView view;
    words >> view.model;
    for (std::string option; words >> option;) view.options.push_back(option);
    views.push_back(view);
  }
  return views;
}

class GoldenImageTest : public TempDirTest {};

TEST_F(GoldenImageTest, EveryGalleryModelDrawsItsReferenceImage) {
  const std::vector<GalleryView> views = ReadViews();
  ASSERT_GE(views.size(), 10u) << "the list of gallery views is missing or short";
  const std::string changedDir = previousDirectory + "/golden-changed";
  for (const auto& view : views) {
    SCOPED_TRACE(view.model);
    // Drops the extension after the last dot, so "teapot.wrl" becomes "teapot"; a name with no dot
    // stays whole because rfind gives npos. That name is used for both the rendered and the
    // reference PNG.
    const std::string name = view.model.substr(0, view.model.rfind('.'));
    std::vector<std::string> arguments = view.options;
    arguments.insert(arguments.end(), {"-o", name + ".png", SourcePath("Modelle/" + view.model)});
    const RenderRun run = RunZovRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    // A clean run must write nothing to stderr, not just exit with 0.
    EXPECT_EQ(run.err, "");

    const RgbImage rendered = LoadPng(name + ".png");
    const RgbImage reference = LoadPng(FixturePath("golden/" + name + ".png"));
    const int differing = CountDifferingPixels(rendered, reference);
    // Only pictures beyond the allowance are kept. mkdir fails harmlessly once the directory
    // exists from an earlier model.
    if (differing > AllowedDifferingPixels(reference)) {
      mkdir(changedDir.c_str(), 0755);
      const std::string kept = changedDir + "/" + name + ".png";
      std::string error;
      WritePng(kept, rendered, error);
      ADD_FAILURE() << differing << " pixels differ from tests/fixtures/golden/" << name
                    << ".png; the new image is " << kept;
    }
  }
}

}  // namespace
}  // namespace zov
