// A model read on a thread of its own: no OpenGL work happens there, the
// texture objects are built once the model is taken on the context's
// thread, and the share read is reported as the reader goes.
#include <GL/gl.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "common/TestSupport.h"
#include "reader/BackgroundLoad.h"
#include "scene/TransformNode.h"
#include "textures/TextureNode.h"

namespace zov {
namespace {

class BackgroundLoadTest : public GlTest {};

const TextureNode* FirstTexture(const Model& model) {
  for (const Node* node : model.Registry()) {
    if (node->type == kImageTextureType) return static_cast<const TextureNode*>(node);
  }
  return nullptr;
}

// The texture matrix is set before the load: reading on the other thread
// leaves it (and every other state) alone; taking the model resets it and
// builds the texture object, as reading on this thread does.
TEST_F(BackgroundLoadTest, TextureObjectsAreBuiltWhenTheModelIsTaken) {
  WriteFile("rot.ppm", "P3\n2 2\n255\n255 0 0 255 0 0 255 0 0 255 0 0\n");
  WriteFile("m.wrl", "#VRML V2.0 utf8\nShape { appearance Appearance { texture ImageTexture { url \"rot.ppm\" } }\n"
                     "  geometry Box { } }\n");
  glMatrixMode(GL_TEXTURE);
  glScalef(3, 3, 3);
  glMatrixMode(GL_MODELVIEW);

  BackgroundLoad load("m.wrl");
  while (!load.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::array<float, 16> matrix{};
  glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
  EXPECT_EQ(matrix[0], 3.0f);

  std::unique_ptr<Model> model = load.TakeModel();
  ASSERT_TRUE(model);
  const TextureNode* texture = FirstTexture(*model);
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->textureReady);
  EXPECT_TRUE(glIsTexture(texture->textureName));
  glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
  EXPECT_EQ(matrix, (std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  EXPECT_NE(LogText().find("Lade VRML 2.0 - Datei: 'm.wrl'"), std::string::npos);
}

// A Script's initialize runs on the window's thread, when the model is
// taken, not on the reader's.
TEST_F(BackgroundLoadTest, TheWorldStartsWhenTheModelIsTaken) {
  WriteFile("s.wrl",
            "#VRML V2.0 utf8\nDEF T Transform { children Shape { geometry Box { } } }\n"
            "DEF S Script { eventOut SFVec3f moved\n"
            "  url \"javascript: function initialize() { moved = new SFVec3f(1, 2, 3); }\" }\n"
            "ROUTE S.moved TO T.set_translation\n");
  BackgroundLoad load("s.wrl");
  while (!load.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::unique_ptr<Model> model = load.TakeModel();
  ASSERT_TRUE(model);
  const auto* transform = dynamic_cast<const TransformNode*>(model->FindNamed("T"));
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->translation.y, 2.0f);
}

// A model of 3 MB: the share read ends near the whole; a missing file is a
// model with no roots, as on this thread.
TEST_F(BackgroundLoadTest, ShareReadFollowsTheReaderAndMissingFilesGiveEmptyModels) {
  std::string text = "#VRML V2.0 utf8\nShape { geometry PointSet { coord Coordinate { point [\n";
  while (text.size() < (3u << 20)) text += "0.125 0.25 0.5, 1.125 1.25 1.5, 2.125 2.25 2.5,\n";
  text += "] } } }\n";
  WriteFile("gross.wrl", text);
  BackgroundLoad load("gross.wrl");
  EXPECT_EQ(load.Path(), "gross.wrl");
  std::unique_ptr<Model> model = load.TakeModel();
  EXPECT_TRUE(load.Done());
  EXPECT_GT(load.ShareRead(), 0.9);
  EXPECT_LE(load.ShareRead(), 1.0);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->Roots().size(), 1u);

  BackgroundLoad missing("nirgends.wrl");
  model = missing.TakeModel();
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->Roots().empty());
  EXPECT_EQ(missing.ShareRead(), 0.0);
}

}  // namespace
}  // namespace zov
