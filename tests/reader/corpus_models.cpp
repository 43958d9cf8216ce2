// Every real model of the shared corpus loads and draws without a crash, a
// hang or a leak (run under the sanitizers as well). Many use syntax this
// reader does not accept; that is fine as long as nothing breaks.
#include <GL/gl.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/IndexedFaceSetNode.h"

namespace zov {
namespace {

void CollectModels(const std::string& directory, std::vector<std::string>& found) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = directory + "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      CollectModels(path, found);
    } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wrl") == 0) {
      found.push_back(path);
    }
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
}

using CorpusTest = GlTest;

TEST_F(CorpusTest, EveryModelLoadsAndDraws) {
  std::vector<std::string> models;
  CollectModels(ZOV_CORPUS_DIR, models);
  if (models.empty()) GTEST_SKIP() << "the model corpus (" << ZOV_CORPUS_DIR << ") is not here; skipped";
  int faceSets = 0;
  for (const std::string& path : models) {
    SCOPED_TRACE(path);
    ResetForNextCase();
    Model model(path);
    for (const Node* node : model.Registry()) faceSets += node->type == kIndexedFaceSetType;
    model.Draw();
    model.Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_NE(LogText().find("Datei"), std::string::npos) << "every load leaves a log entry";
  }
  EXPECT_GT(faceSets, 0) << "the readers reached the geometry of the corpus";
}

}  // namespace
}  // namespace zov
