// Readers of the appearance field: Appearance, Material, ImageTexture and
// TextureTransform, each possibly named with DEF or shared with USE.
#include <charconv>

#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/NodeReaders.h"
#include "scene/AppearanceNode.h"
#include "scene/MaterialNode.h"
#include "scene/ShapeNode.h"
#include "scene/TextureTransformNode.h"
#include "textures/ImageTextureNode.h"
#include "textures/PixelTextureNode.h"

namespace zov {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

void SetMaterial(AppearanceNode* appearance, Node* node) {
  appearance->material = node;
  appearance->hasMaterial = true;
}

void SetTexture(AppearanceNode* appearance, Node* node) {
  appearance->texture = node;
  appearance->hasTexture = true;
}

void SetTextureTransform(AppearanceNode* appearance, Node* node) {
  appearance->textureTransform = node;
  appearance->hasTextureTransform = true;
}

// A USE written straight into the Appearance body, without a field name:
// the node's type chooses the slot; other types change nothing.
void UseInAppearance(AppearanceNode* appearance, Node* node) {
  switch (node->type) {
    case kMaterialType:
      SetMaterial(appearance, node);
      break;
    case kImageTextureType:
    case kPixelTextureType:
    case kOtherTextureType:
      SetTexture(appearance, node);
      break;
    case kTextureTransformType:
      SetTextureTransform(appearance, node);
      break;
    default:
      break;
  }
}

float ReadNumber(Model& model) {
  float value[1] = {0.0f};
  ReadNumbers(model, value);
  return value[0];
}

// "FALSE" switches a repeat mode off; any other token leaves it on.
void ReadRepeat(Model& model, bool& repeat) {
  model.ReadToken();
  if (model.TokenIs("FALSE")) repeat = false;
}

void ReadTextureTransformValue(Model& model, TextureTransformNode* node) {
  float pair[2] = {0.0f, 0.0f};
  if (model.TokenIs("center")) {
    ReadNumbers(model, pair);
    node->SetCenter(pair[0], pair[1]);
  } else if (model.TokenIs("rotation")) {
    node->SetRotation(static_cast<float>(ReadNumber(model) * kDegreesPerRadian));
  } else if (model.TokenIs("scale")) {
    ReadNumbers(model, pair);
    node->SetScale(pair[0], pair[1]);
  } else if (model.TokenIs("translation")) {
    ReadNumbers(model, pair);
    node->SetTranslation(pair[0], pair[1]);
  }
}

// One pixel's number: decimal or hexadecimal ("0xFF00FF"); a number of more
// than 32 bits keeps its low 32.
bool ParsePixel(std::string_view text, std::uint32_t& value) {
  std::uint64_t number = 0;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const auto result = std::from_chars(first, text.data() + text.size(), number, hex ? 16 : 10);
  if (result.ptr == first) return false;
  value = static_cast<std::uint32_t>(number);
  return true;
}

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }

// An SFImage: width, height, components and a number per pixel. Numbers are
// read while the next token is one and the sides want more, so a value cut
// short leaves the fields after it to the body loop.
void ReadImageField(Model& model, PixelTextureNode& node) {
  int sides[3] = {0, 0, 0};
  for (int& side : sides) ReadIntegerField(model, side);
  std::vector<std::uint32_t> values;
  const std::int64_t wanted = sides[0] > 0 && sides[1] > 0 ? std::int64_t{sides[0]} * sides[1] : 0;
  while (static_cast<std::int64_t>(values.size()) < wanted && StartsNumber(model.Stream().NextChar())) {
    ReadValueToken(model.Stream());
    std::uint32_t value = 0;
    if (!ParsePixel(model.Stream().Token(), value)) break;
    values.push_back(value);
  }
  node.SetImageData(sides[0], sides[1], sides[2], values);
}

}  // namespace

Node* ReadAppearance(Model& model, const std::string& name, int level) {
  AppearanceNode* node = model.CreateNode<AppearanceNode>(name);
  Model::BodyScope scope(model, node);
  std::string nameBuffer;
  // After a field name a USE fills that field's slot whatever the node's type.
  auto field = [&](NodeRole role, void (*set)(AppearanceNode*, Node*)) {
    ReadNodeField(
        model, nameBuffer, role, level, [&](Node* used) { set(node, used); },
        [&](Node* made) { set(node, made); });
  };
  ReadBody(model, &nameBuffer, [&] {
    if (model.TokenIs("DEF")) {
      // The name is consumed; the fresh name of the next pass replaces it.
      model.ReadToken();
      nameBuffer = std::string(model.Stream().Token());
    } else if (model.TokenIs("USE")) {
      if (Node* used = model.ResolveUse()) UseInAppearance(node, used);
    } else if (model.TokenIs("material")) {
      field(NodeRole::kMaterial, SetMaterial);
    } else if (model.TokenIs("texture")) {
      field(NodeRole::kTexture, SetTexture);
    } else if (model.TokenIs("textureTransform")) {
      field(NodeRole::kTextureTransform, SetTextureTransform);
    }
  });
  return node;
}

Node* ReadMaterial(Model& model, const std::string& name, int) {
  MaterialNode* node = model.CreateNode<MaterialNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("ambientIntensity")) {
      node->SetAmbientIntensity(ReadNumber(model));
    } else if (model.TokenIs("diffuseColor")) {
      float rgb[3] = {0.0f, 0.0f, 0.0f};
      ReadNumbers(model, rgb);
      node->SetDiffuseColor(rgb[0], rgb[1], rgb[2]);
    } else if (model.TokenIs("transparency")) {
      node->SetTransparency(ReadNumber(model));
    } else if (model.TokenIs("emissiveColor")) {
      node->emissiveColor = ReadVectorField(model);
    } else if (model.TokenIs("specularColor")) {
      node->specularColor = ReadVectorField(model);
    } else if (model.TokenIs("shininess")) {
      ReadNumberField(model, node->shininess);
    }
  });
  return node;
}

// The image is loaded as soon as a url is read; the texture object is built
// once the whole body is read, so repeatS and repeatT count wherever they
// stand.
Node* ReadImageTexture(Model& model, const std::string& name, int) {
  ImageTextureNode* node =
      model.CreateNode<ImageTextureNode>(name, static_cast<std::uint32_t>(model.nextTextureName));
  ++model.nextTextureName;
  {
    Model::BodyScope scope(model, node);
    ReadBody(model, nullptr, [&] {
      if (model.TokenIs("url")) {
        node->SetPath(ReadFileName(model.Stream()));
        node->LoadImage();
      } else if (model.TokenIs("repeatS")) {
        ReadRepeat(model, node->repeatS);
      } else if (model.TokenIs("repeatT")) {
        ReadRepeat(model, node->repeatT);
      }
    });
  }
  node->modulate = model.noDecal;
  node->CreateTextureObject();
  return node;
}

// The image is made when the body is read; the texture object then, as for
// an ImageTexture.
Node* ReadPixelTexture(Model& model, const std::string& name, int) {
  auto* node = model.CreateNode<PixelTextureNode>(name, static_cast<std::uint32_t>(model.nextTextureName));
  ++model.nextTextureName;
  {
    Model::BodyScope scope(model, node);
    ReadBody(model, nullptr, [&] {
      if (model.TokenIs("image")) {
        ReadImageField(model, *node);
      } else if (model.TokenIs("repeatS")) {
        ReadRepeat(model, node->repeatS);
      } else if (model.TokenIs("repeatT")) {
        ReadRepeat(model, node->repeatT);
      }
    });
  }
  node->modulate = model.noDecal;
  node->CreateTextureObject();
  return node;
}

Node* ReadTextureTransform(Model& model, const std::string& name, int) {
  TextureTransformNode* node = model.CreateNode<TextureTransformNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] { ReadTextureTransformValue(model, node); });
  return node;
}

}  // namespace zov
