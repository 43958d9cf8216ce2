// Every real model of the shared corpus loads and draws without a crash, a
// hang or a leak (run under the sanitizers as well). Many use syntax this
// reader does not accept; that is fine as long as nothing breaks.
#include <GL/gl.h>

#include <algorithm>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/IndexedFaceSetNode.h"

namespace zov {
namespace {

using CorpusTest = GlTest;

TEST_F(CorpusTest, EveryModelLoadsAndDraws) {
  std::vector<std::string> models;
  CollectModelFiles(ZOV_CORPUS_DIR, models);
  std::sort(models.begin(), models.end());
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
