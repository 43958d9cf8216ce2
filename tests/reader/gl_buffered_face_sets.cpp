// Large face sets are drawn from buffer objects between the display lists of
// a model's frame: what they send (positions, colours, wireframe outlines)
// is what the client-array path sends, on the first frame and on replay, at
// every place a shared set is used; their arrays are let go once uploaded,
// and the buffers and lists go with the model.
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/DrawingDefaults.h"
#include "scene/GroupingNode.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/ShapeNode.h"

namespace zov {
namespace {

// A grid of 33 x 33 points in [-0.5, 0.5] with a colour each, as 512
// hexagons (two cells each): fanned into four triangles, so that wireframe
// needs the edge flags to hide the inner diagonals. Flat normals give every
// corner its own vertex: 3,072 vertices, drawn from buffers.
std::string LargeSet() {
  std::string points;
  std::string colors;
  for (int y = 0; y <= 32; ++y) {
    for (int x = 0; x <= 32; ++x) {
      points += std::to_string(x / 32.0 - 0.5) + " " + std::to_string(y / 32.0 - 0.5) + " 0, ";
      colors += std::to_string(x / 32.0) + " " + std::to_string(y / 32.0) + " 0.5, ";
    }
  }
  std::string faces;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; x += 2) {
      const int p = y * 33 + x;
      for (int corner : {p, p + 1, p + 2, p + 35, p + 34, p + 33}) faces += std::to_string(corner) + " ";
      faces += "-1 ";
    }
  }
  return "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }"
         " geometry IndexedFaceSet { coord Coordinate { point [ " +
         points + "] } color Color { color [ " + colors + "] } coordIndex [ " + faces + "] } }";
}

const char* const kSmallTriangle =
    "Shape { appearance Appearance { material Material { } } geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 0.1 0 0, 0 0.1 0 ] }"
    " coordIndex [ 0 1 2 -1 ] } }\n";

class BufferedFaceSetTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    WriteFile("m.wrl", "#VRML V2.0 utf8\n" + std::string(kSmallTriangle) +
                           "DEF Big Transform { translation -0.4 0 0 scale 0.5 0.5 0.5 children " +
                           LargeSet() +
                           " }\n"
                           "Transform { translation 0.4 0 0 children USE Big }\n" +
                           kSmallTriangle);
    model = std::make_unique<Model>("m.wrl");
    ASSERT_EQ(model->Roots().size(), 4u);
    const auto* big = static_cast<const GroupingNode*>(model->Roots()[1]);
    set = static_cast<IndexedFaceSetNode*>(static_cast<ShapeNode*>(big->children[0])->geometry);
  }

  // What drawing every root in place sends: the client-array path.
  void DrawInPlace() {
    ResetDrawingState();
    for (Node* root : model->Roots()) {
      glPushMatrix();
      DrawOrCall(*root);
      glPopMatrix();
    }
  }

  std::unique_ptr<Model> model;
  IndexedFaceSetNode* set = nullptr;
};

void ExpectSameVertices(const std::vector<FeedbackPrimitive>& expected,
                        const std::vector<FeedbackPrimitive>& seen) {
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_EQ(seen[i].token, expected[i].token) << i;
    ASSERT_EQ(seen[i].vertices.size(), expected[i].vertices.size()) << i;
    for (std::size_t v = 0; v < seen[i].vertices.size(); ++v) {
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(seen[i].vertices[v].position[k], expected[i].vertices[v].position[k], 1e-5) << i;
        EXPECT_NEAR(seen[i].vertices[v].color[k], expected[i].vertices[v].color[k], 1e-6) << i;
      }
    }
  }
}

TEST_F(BufferedFaceSetTest, FirstFrameAndReplaySendWhatTheArraysSend) {
  ASSERT_TRUE(set->DrawsFromBuffers());
  // Once loaded, its generated normals live only in its arrays.
  EXPECT_EQ(set->normal, nullptr);
  EXPECT_FALSE(set->Mesh().vertices.empty());
  const auto expected = CaptureFeedback([&] { DrawInPlace(); });
  ASSERT_EQ(expected.size(), 2u + 2u * 512u * 4u);  // two triangles, the hexagons twice
  const auto first = CaptureFeedback([&] { model->Draw(); });
  ExpectSameVertices(expected, first);
  const auto replay = CaptureFeedback([&] { model->Draw(); });
  ExpectSameVertices(expected, replay);
  // One set in two places: two draws from the same buffers, no list of its own.
  EXPECT_EQ(model->Frame().BufferedDrawCount(), 2);
  EXPECT_EQ(model->Roots()[1]->sharedList, 0u);
  EXPECT_TRUE(glIsBuffer(set->VertexBuffer()));
  EXPECT_TRUE(set->Mesh().vertices.empty());  // the buffers hold the geometry now
  EXPECT_EQ(set->normal, nullptr);            // its generated normals too
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Drawn in place again, the set builds its arrays and normals anew.
  ExpectSameVertices(expected, CaptureFeedback([&] { DrawInPlace(); }));
}

// Wireframe shows the outlines the client arrays show (each hexagon's six
// edges, not the fan's diagonals), seen as pixels: feedback reports no lines
// for arrays with edge flags.
TEST_F(BufferedFaceSetTest, WireframeShowsWhatTheArraysShow) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  const auto expected = RenderPixels([&] { DrawInPlace(); });
  const auto first = RenderPixels([&] { model->Draw(); });
  const auto replay = RenderPixels([&] { model->Draw(); });
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  int lit = 0;
  for (unsigned char value : expected) lit += value != 0 ? 1 : 0;
  EXPECT_GT(lit, 1000);
  EXPECT_TRUE(first == expected);
  EXPECT_TRUE(replay == expected);
}

// Bytes per index in the set's index buffer.
GLint IndexBytes(const IndexedFaceSetNode& set, std::size_t indices) {
  GLint bytes = 0;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set.IndexBuffer());
  glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  return bytes / static_cast<GLint>(indices);
}

// Indices take 16 bits up to 65,536 vertices and 32 beyond; either way the
// buffers send what the arrays send.
TEST_F(BufferedFaceSetTest, IndicesTakeSixteenBitsWhereTheyFit) {
  const std::size_t smallIndices = set->Mesh().indices.size();
  model->Draw();
  EXPECT_EQ(IndexBytes(*set, smallIndices), 2);

  // 21,846 separate triangles: 65,538 vertices.
  std::string points, faces;
  for (int t = 0; t < 21846; ++t) {
    const double x = (t % 150) / 150.0 - 0.5, y = (t / 150) / 150.0 - 0.5;
    points += std::to_string(x) + " " + std::to_string(y) + " 0, " + std::to_string(x + 0.006) + " " +
              std::to_string(y) + " 0, " + std::to_string(x) + " " + std::to_string(y + 0.006) + " 0, ";
    faces +=
        std::to_string(3 * t) + " " + std::to_string(3 * t + 1) + " " + std::to_string(3 * t + 2) + " -1 ";
  }
  WriteFile("wide.wrl", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ " +
                            points + "] } coordIndex [ " + faces + "] } }\n");
  model = std::make_unique<Model>("wide.wrl");
  auto* wide = static_cast<IndexedFaceSetNode*>(static_cast<ShapeNode*>(model->Roots()[0])->geometry);
  ASSERT_EQ(wide->Mesh().VertexCount(), 65538u);
  const std::size_t wideIndices = wide->Mesh().indices.size();
  const auto expected = CaptureFeedback([&] { DrawInPlace(); });
  const auto buffered = CaptureFeedback([&] { model->Draw(); });
  EXPECT_EQ(IndexBytes(*wide, wideIndices), 4);
  ExpectSameVertices(expected, buffered);
}

TEST_F(BufferedFaceSetTest, BuffersAndListsGoWithTheModel) {
  model->Draw();
  const GLuint buffer = set->VertexBuffer();
  const GLuint list = model->DisplayList();
  ASSERT_TRUE(glIsBuffer(buffer));
  ASSERT_TRUE(glIsList(list));
  model.reset();
  EXPECT_FALSE(glIsBuffer(buffer));
  EXPECT_FALSE(glIsList(list));
}

}  // namespace
}  // namespace zov
