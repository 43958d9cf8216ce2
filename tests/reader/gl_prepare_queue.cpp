// Large face sets are prepared on other cores while the reader goes on: the
// arrays, normals and messages are those of preparing every set in turn.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "reader/PrepareQueue.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/ShapeNode.h"

namespace zov {
namespace {

// A wavy grid of n x n points as quads, with what varies between sets: crease
// angle, colours, supplied normals (too few, so some faces get generated
// ones) and a face that points past the points.
std::string Grid(int n, int variant) {
  std::string points;
  std::string colors;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double z = 0.1 * ((x * 7 + y * 3 + variant) % 5);
      points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ", ";
      colors += std::to_string((x % 3) / 2.0) + " 0.5 " + std::to_string((y % 4) / 3.0) + ", ";
    }
  }
  std::string faces;
  for (int y = 0; y + 1 < n; ++y) {
    for (int x = 0; x + 1 < n; ++x) {
      const int p = y * n + x;
      faces += std::to_string(p) + " " + std::to_string(p + 1) + " " + std::to_string(p + n + 1) + " " +
               std::to_string(p + n) + " -1 ";
    }
  }
  faces += std::to_string(n * n + 5) + " 0 1 -1 ";
  std::string set = "coord Coordinate { point [ " + points + "] } coordIndex [ " + faces + "]";
  if (variant % 3 == 0) set += " creaseAngle 0.8";
  if (variant % 3 == 1) set += " color Color { color [ " + colors + "] }";
  if (variant % 3 == 2) set += " normal Normal { vector [ 0 0 1, 0 1 0 ] } normalPerVertex FALSE";
  return "Shape { geometry IndexedFaceSet { " + set + " } }\n";
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

class PrepareQueueTest : public GlTest {
 protected:
  void TearDown() override {
    PrepareQueue::SetEnabled(true);
    GlTest::TearDown();
  }
  struct Loaded {
    std::unique_ptr<Model> model;
    std::string log;
  };
  Loaded Load(bool background) {
    PrepareQueue::SetEnabled(background);
    std::remove("log.zov");
    Loaded loaded;
    loaded.model = std::make_unique<Model>("m.wrl");
    loaded.log = LogText();
    return loaded;
  }
};

TEST_F(PrepareQueueTest, SetsPreparedAlongsideTheReaderMatchThosePreparedInTurn) {
  std::string text = "#VRML V2.0 utf8\n";
  for (int variant = 0; variant < 9; ++variant) text += Grid(40 + variant, variant);
  text += Grid(4, 0);  // small enough to stay on the reader's thread
  WriteFile("m.wrl", text);
  const Loaded inTurn = Load(false);
  const Loaded alongside = Load(true);
  EXPECT_EQ(alongside.log, inTurn.log);
  EXPECT_NE(inTurn.log.find("fehlende Normalen"), std::string::npos) << inTurn.log;
  EXPECT_NE(inTurn.log.find("fehlende Daten"), std::string::npos) << inTurn.log;
  const auto& a = inTurn.model->Roots();
  const auto& b = alongside.model->Roots();
  ASSERT_EQ(a.size(), 10u);
  ASSERT_EQ(b.size(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& setA = *static_cast<const IndexedFaceSetNode*>(static_cast<const ShapeNode*>(a[i])->geometry);
    const auto& setB = *static_cast<const IndexedFaceSetNode*>(static_cast<const ShapeNode*>(b[i])->geometry);
    EXPECT_EQ(setB.drawMode, setA.drawMode);
    EXPECT_EQ(setB.DroppedFaceCount(), setA.DroppedFaceCount());
    EXPECT_GT(setA.Mesh().VertexCount(), 0u);
    EXPECT_TRUE(SameBits(setB.Mesh().vertices, setA.Mesh().vertices));
    EXPECT_TRUE(SameBits(setB.Mesh().indices, setA.Mesh().indices));
    EXPECT_TRUE(SameBits(setB.Mesh().edgeFlags, setA.Mesh().edgeFlags));
    EXPECT_EQ(setB.DrawsFromBuffers(), setA.DrawsFromBuffers());
  }
}

}  // namespace
}  // namespace zov
