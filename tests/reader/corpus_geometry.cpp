// Every model of the shared corpus loads and draws; under the sanitizer
// build this also shows that no index reads past the data it addresses.
#include <dirent.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/geometry_feedback.h"

namespace zov {
namespace {

void CollectModels(const std::string& directory, std::vector<std::string>& out, int depth = 0) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr || depth > 8) {
    if (dir != nullptr) closedir(dir);
    return;
  }
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = directory + "/" + name;
    if (entry->d_type == DT_DIR) {
      CollectModels(path, out, depth + 1);
    } else if (name.size() > 4 && name.substr(name.size() - 4) == ".wrl") {
      out.push_back(path);
    }
  }
  closedir(dir);
}

using CorpusGeometryTest = GlTest;

TEST_F(CorpusGeometryTest, EveryModelLoadsAndDraws) {
  std::vector<std::string> files;
  CollectModels(ZOV_CORPUS_DIR, files);
  if (files.empty()) GTEST_SKIP() << "no corpus at " << ZOV_CORPUS_DIR;
  int faceSets = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Model model(file);
    for (Node* node : model.Registry()) {
      if (auto* set = dynamic_cast<IndexedFaceSetNode*>(node)) {
        ++faceSets;
        EXPECT_GE(set->DroppedFaceCount(), 0);
      }
    }
    // Drawn twice: compiling the display list, then replaying it.
    CaptureFeedback([&] { model.Draw(); });
    CaptureFeedback([&] { model.Draw(); }, true);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  EXPECT_GT(faceSets, 0);
}

}  // namespace
}  // namespace zov
