// Real models that put nodes at the top level, write punctuation without
// spaces or hold more than a few dozen parts are read in full.
#include <algorithm>
#include <string>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/GroupingNode.h"
#include "scene/ShapeNode.h"

namespace zov {
namespace {

// The Shapes with a geometry that drawing the model reaches, a Shape used
// again counted each time.
long DrawnShapes(const Node* node, int& widestGroup) {
  if (const auto* shape = dynamic_cast<const ShapeNode*>(node)) return shape->hasGeometry ? 1 : 0;
  long count = 0;
  if (const auto* group = dynamic_cast<const GroupingNode*>(node)) {
    widestGroup = std::max(widestGroup, group->childCount);
    for (const Node* child : group->children) count += DrawnShapes(child, widestGroup);
  }
  return count;
}

using WholeCorpusFileTest = GlTest;

TEST_F(WholeCorpusFileTest, EveryPartIsRead) {
  const struct {
    const char* file;
    long shapes;
    int widestGroup;
  } models[] = {
      {"castle-cubes_mesh.wrl", 512, 0},
      {"choreonoid-Labo1-rack1.wrl", 57, 55},  // one group of 55 parts and two more Shapes
  };
  for (const auto& entry : models) {
    SCOPED_TRACE(entry.file);
    const std::string path = std::string(ZOV_CORPUS_DIR) + "/" + entry.file;
    if (!FileExists(path)) GTEST_SKIP() << "the model corpus (" << ZOV_CORPUS_DIR << ") is not here; skipped";
    ResetForNextCase();
    Model model(path);
    long shapes = 0;
    int widestGroup = 0;
    for (const Node* root : model.Roots()) shapes += DrawnShapes(root, widestGroup);
    EXPECT_EQ(shapes, entry.shapes);
    if (entry.widestGroup > 0) {
      EXPECT_EQ(widestGroup, entry.widestGroup);
    }
  }
}

}  // namespace
}  // namespace zov
