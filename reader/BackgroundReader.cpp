// Reader of Background: sky and ground colours and angles, and the six
// panorama images, each read into a texture node of its own as an
// ImageTexture's image is.
#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/NodeReaders.h"
#include "scene/BackgroundNode.h"
#include "textures/ImageTextureNode.h"

namespace zov {

namespace {

std::vector<Vec3f> ReadColours(Model& model) {
  const std::vector<float> numbers = ReadNumberList(model, 3);
  std::vector<Vec3f> colours;
  for (std::size_t i = 0; i + 2 < numbers.size(); i += 3) colours.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
  return colours;
}

constexpr const char* kUrlFields[BackgroundNode::kFaceCount] = {"frontUrl", "backUrl", "leftUrl",
                                                                "rightUrl", "topUrl",  "bottomUrl"};

// A panorama image: loaded and made a texture at once, clamped at its
// edges so neighbouring faces meet without a seam.
Node* ReadPanoramaImage(Model& model) {
  auto* texture = model.CreateNode<ImageTextureNode>("", static_cast<std::uint32_t>(model.nextTextureName));
  ++model.nextTextureName;
  texture->SetPath(ReadFileName(model.Stream()));
  if (texture->path.empty()) return nullptr;
  texture->LoadImage();
  texture->repeatS = false;
  texture->repeatT = false;
  texture->clampToEdge = true;
  texture->CreateTextureObject();
  return texture;
}

}  // namespace

Node* ReadBackground(Model& model, const std::string& name, int) {
  auto* node = model.CreateNode<BackgroundNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("skyColor")) {
      node->skyColor = ReadColours(model);
    } else if (model.TokenIs("skyAngle")) {
      node->skyAngle = ReadNumberList(model, 1);
    } else if (model.TokenIs("groundColor")) {
      node->groundColor = ReadColours(model);
    } else if (model.TokenIs("groundAngle")) {
      node->groundAngle = ReadNumberList(model, 1);
    } else {
      for (int face = 0; face < BackgroundNode::kFaceCount; ++face) {
        if (model.TokenIs(kUrlFields[face])) node->panorama[face] = ReadPanoramaImage(model);
      }
    }
  });
  return node;
}

}  // namespace zov
