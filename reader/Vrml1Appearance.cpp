// Appearances of VRML 1.0 shapes: one material of the current Material,
// the current Texture2 and Texture2Transform. Each scene node is made once
// and shared by every shape that draws with it.
#include <cstdint>
#include <utility>

#include "reader/Model.h"
#include "reader/Vrml1Builder.h"
#include "scene/AppearanceNode.h"
#include "scene/MaterialNode.h"
#include "scene/TextureTransformNode.h"
#include "scene/VertexDataNode.h"
#include "textures/ImageTextureNode.h"
#include "textures/PixelBuffer.h"

namespace zov {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
const std::vector<float> kNoNumbers;

// The colours a Material gives: its diffuse colours, or, for a Material that
// lists none, its emissive ones (files that store lighting worked out in
// advance write the colours there).
const std::vector<float>& MaterialColours(const Vrml1Node* material) {
  if (material == nullptr) return kNoNumbers;
  for (const char* field : {"diffuseColor", "emissiveColor"}) {
    const Vrml1Value* value = material->Field(field);
    if (value != nullptr && value->numbers.size() >= 3) return value->numbers;
  }
  return kNoNumbers;
}

const std::vector<float>& NumbersOf(const Vrml1Node* node, const char* field) {
  const Vrml1Value* value = node == nullptr ? nullptr : node->Field(field);
  return value == nullptr ? kNoNumbers : value->numbers;
}

// One SFImage pixel as red, green, blue: grey, grey and alpha, RGB or RGBA
// packed into the integer (alpha is not drawn).
void PixelColour(std::uint32_t value, int components, std::uint8_t* rgb) {
  switch (components) {
    case 1:
      rgb[0] = rgb[1] = rgb[2] = static_cast<std::uint8_t>(value);
      break;
    case 2:
      rgb[0] = rgb[1] = rgb[2] = static_cast<std::uint8_t>(value >> 8);
      break;
    case 3:
      rgb[0] = static_cast<std::uint8_t>(value >> 16);
      rgb[1] = static_cast<std::uint8_t>(value >> 8);
      rgb[2] = static_cast<std::uint8_t>(value);
      break;
    default:
      rgb[0] = static_cast<std::uint8_t>(value >> 24);
      rgb[1] = static_cast<std::uint8_t>(value >> 16);
      rgb[2] = static_cast<std::uint8_t>(value >> 8);
      break;
  }
}

}  // namespace

int Vrml1Builder::MaterialCount(const Vrml1Node* material) const {
  return static_cast<int>(MaterialColours(material).size() / 3);
}

// Material `index` (cycled through what the Material lists); the default
// material (grey 0.8, lit) where there is none.
Node* Vrml1Builder::MaterialFor(const Vrml1Node* material, int index) {
  const int count = MaterialCount(material);
  index = count > 0 ? index % count : 0;
  Node*& made = materials[{count > 0 ? material : nullptr, index}];
  if (made != nullptr) return made;
  MaterialNode* node = model.CreateNode<MaterialNode>("");
  if (count > 0) {
    const std::vector<float>& colours = MaterialColours(material);
    const std::size_t at = static_cast<std::size_t>(index) * 3;
    node->SetDiffuseColor(colours[at], colours[at + 1], colours[at + 2]);
    const std::vector<float>& transparency = NumbersOf(material, "transparency");
    if (!transparency.empty()) node->SetTransparency(transparency[static_cast<std::size_t>(index) % transparency.size()]);
  }
  made = node;
  return node;
}

// A Texture2 draws the image file it names; where that cannot be read, or
// none is named, the image written into the node. One with neither is no
// texture.
Node* Vrml1Builder::TextureFor(const Vrml1Node* texture) {
  if (texture == nullptr) return nullptr;
  const auto found = textures.find(texture);
  if (found != textures.end()) return found->second;
  Node*& made = textures[texture];
  const std::string_view file = texture->Word("filename", "");
  const Vrml1Value* image = texture->Field("image");
  const bool hasImage = image != nullptr && image->longs.size() > 3;
  if (file.empty() && !hasImage) return nullptr;
  auto* node = model.CreateNode<ImageTextureNode>("", static_cast<std::uint32_t>(model.nextTextureName));
  ++model.nextTextureName;
  if (!file.empty()) {
    node->SetPath(file);
    node->LoadImage();
  }
  if (!node->imageLoaded && hasImage) {
    const int width = image->longs[0], height = image->longs[1], components = image->longs[2];
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    int rows = 0;
    // Only an image the file gives in full is used; memory follows the
    // pixels written, not the size claimed.
    if (image->longs.size() - 3 == pixels && components >= 1 && components <= 4) {
      PixelBuffer buffer = AllocatePixels(width, height, rows);
      if (buffer != nullptr && rows == height) {
        for (std::size_t i = 0; i < pixels; ++i)
          PixelColour(static_cast<std::uint32_t>(image->longs[3 + i]), components, buffer.get() + 3 * i);
        node->SetImage(std::move(buffer), width, height);
      }
    } else {
      ReportOnce("VRML 1.0: Texture2 'image' unvollstaendig: Textur nicht gezeichnet.");
    }
  }
  node->repeatS = texture->Word("wrapS", "REPEAT") != "CLAMP";
  node->repeatT = texture->Word("wrapT", "REPEAT") != "CLAMP";
  // VRML 1.0 textures are lit and coloured by the material (modulate).
  node->modulate = true;
  node->CreateTextureObject();
  made = node;
  return node;
}

Node* Vrml1Builder::TextureTransformFor(const Vrml1Node* transform) {
  if (transform == nullptr) return nullptr;
  Node*& made = textureTransforms[transform];
  if (made != nullptr) return made;
  TextureTransformNode* node = model.CreateNode<TextureTransformNode>("");
  const auto pair = [&](const char* field, void (TextureTransformNode::*set)(float, float)) {
    const std::vector<float>& n = NumbersOf(transform, field);
    if (n.size() >= 2) (node->*set)(n[0], n[1]);
  };
  pair("translation", &TextureTransformNode::SetTranslation);
  pair("scaleFactor", &TextureTransformNode::SetScale);
  pair("center", &TextureTransformNode::SetCenter);
  const std::vector<float>& rotation = NumbersOf(transform, "rotation");
  if (!rotation.empty()) node->SetRotation(static_cast<float>(rotation[0] * kDegreesPerRadian));
  made = node;
  return node;
}

AppearanceNode* Vrml1Builder::AppearanceFor(const Vrml1Properties& p, int index) {
  Node* material = MaterialFor(p.material, index);
  Node* texture = TextureFor(p.texture);
  Node* transform = texture != nullptr ? TextureTransformFor(p.textureTransform) : nullptr;
  AppearanceNode*& made = appearances[{material, {texture, transform}}];
  if (made != nullptr) return made;
  AppearanceNode* node = model.CreateNode<AppearanceNode>("");
  node->material = material;
  node->hasMaterial = true;
  if (texture != nullptr) {
    node->texture = texture;
    node->hasTexture = true;
  }
  if (transform != nullptr) {
    node->textureTransform = transform;
    node->hasTextureTransform = true;
  }
  made = node;
  return node;
}

// The values are moved out of the tree: each property node is made into a
// scene node once. A Material's colours stay, as its materials are made
// from them too.
VertexDataNode* Vrml1Builder::VertexDataFor(Vrml1Node* node, int type) {
  Node*& made = vertexData[{node, type}];
  if (made != nullptr) return static_cast<VertexDataNode*>(made);
  VertexDataNode* data = model.CreateNode<VertexDataNode>("");
  std::vector<float> values;
  if (type == kColorType) {
    values = MaterialColours(node);
  } else if (node != nullptr) {
    const char* field = type == kNormalType ? "vector" : "point";
    for (Vrml1Field& f : node->fields) {
      if (f.name == field) values = std::move(f.value.numbers);
    }
  } else if (type == kCoordinateType) {
    values = {0.0f, 0.0f, 0.0f};  // the default Coordinate3
  }
  data->SetValues(std::move(values));
  data->type = static_cast<NodeType>(type);
  made = data;
  return data;
}

}  // namespace zov
