// Readers of the appearance field: Appearance, Material, ImageTexture and
// TextureTransform, each possibly named with DEF or shared with USE.
#include "reader/BodyLoop.h"
#include "scene/AppearanceNode.h"
#include "scene/MaterialNode.h"
#include "scene/ShapeNode.h"
#include "scene/TextureTransformNode.h"
#include "textures/ImageTextureNode.h"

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

}  // namespace

// A USE here must name an Appearance. Any other node would be drawn as the
// appearance of a geometry, and a Shape or grouping node that holds that
// geometry would draw it again from inside its own appearance without end.
void Model::ReadAppearanceField(ShapeNode* shape, std::string& nameBuffer) {
  ReadNodeField(
      *this, nameBuffer, "Appearance",
      [&](Node* node) {
        if (node->type != kAppearanceType) return;
        shape->appearance = node;
        shape->hasAppearance = true;
      },
      [&] { ReadAppearance(shape, nameBuffer); });
}

void Model::ReadAppearance(ShapeNode* shape, const std::string& name) {
  AppearanceNode* node = CreateNode<AppearanceNode>(name);
  shape->appearance = node;
  shape->hasAppearance = true;
  BodyScope scope(*this, node);
  std::string nameBuffer;
  ReadBody(*this, &nameBuffer, [&] {
    if (TokenIs("DEF")) {
      // The name is consumed; the fresh name of the next pass replaces it.
      ReadToken();
      nameBuffer = std::string(stream.Token());
    } else if (TokenIs("USE")) {
      if (Node* used = ResolveUse()) UseInAppearance(node, used);
    } else if (TokenIs("material")) {
      ReadMaterialField(node, nameBuffer);
    } else if (TokenIs("texture")) {
      ReadTextureField(node, nameBuffer);
    } else if (TokenIs("textureTransform")) {
      ReadTextureTransformField(node, nameBuffer);
    }
  });
}

// After a field name a USE fills that field's slot whatever the node's type.
void Model::ReadMaterialField(AppearanceNode* appearance, std::string& nameBuffer) {
  ReadNodeField(
      *this, nameBuffer, "Material", [&](Node* node) { SetMaterial(appearance, node); },
      [&] { ReadMaterial(appearance, nameBuffer); });
}

// emissiveColor, shininess and specularColor are known Material fields that
// take no part in drawing: their values are passed over like unknown tokens.
void Model::ReadMaterial(AppearanceNode* appearance, const std::string& name) {
  MaterialNode* node = CreateNode<MaterialNode>(name);
  SetMaterial(appearance, node);
  BodyScope scope(*this, node);
  ReadBody(*this, nullptr, [&] {
    if (TokenIs("ambientIntensity")) {
      node->SetAmbientIntensity(ReadNumber(*this));
    } else if (TokenIs("diffuseColor")) {
      float rgb[3] = {0.0f, 0.0f, 0.0f};
      ReadNumbers(*this, rgb);
      node->SetDiffuseColor(rgb[0], rgb[1], rgb[2]);
    } else if (TokenIs("transparency")) {
      node->SetTransparency(ReadNumber(*this));
    }
  });
}

void Model::ReadTextureField(AppearanceNode* appearance, std::string& nameBuffer) {
  ReadNodeField(
      *this, nameBuffer, "ImageTexture", [&](Node* node) { SetTexture(appearance, node); },
      [&] { ReadImageTexture(appearance, nameBuffer); });
}

// The image is loaded as soon as a url is read; the texture object is built
// once the whole body is read, so repeatS and repeatT count wherever they
// stand.
void Model::ReadImageTexture(AppearanceNode* appearance, const std::string& name) {
  ImageTextureNode* node = CreateNode<ImageTextureNode>(name, static_cast<std::uint32_t>(nextTextureName));
  ++nextTextureName;
  SetTexture(appearance, node);
  {
    BodyScope scope(*this, node);
    ReadBody(*this, nullptr, [&] {
      if (TokenIs("url")) {
        node->SetPath(ReadFileName(stream));
        node->LoadImage();
      } else if (TokenIs("repeatS")) {
        ReadRepeat(*this, node->repeatS);
      } else if (TokenIs("repeatT")) {
        ReadRepeat(*this, node->repeatT);
      }
    });
  }
  node->modulate = noDecal;
  node->CreateTextureObject();
}

void Model::ReadTextureTransformField(AppearanceNode* appearance, std::string& nameBuffer) {
  ReadNodeField(
      *this, nameBuffer, "TextureTransform", [&](Node* node) { SetTextureTransform(appearance, node); },
      [&] { ReadTextureTransform(appearance, nameBuffer); });
}

void Model::ReadTextureTransform(AppearanceNode* appearance, const std::string& name) {
  TextureTransformNode* node = CreateNode<TextureTransformNode>(name);
  SetTextureTransform(appearance, node);
  BodyScope scope(*this, node);
  ReadBody(*this, nullptr, [&] { ReadTextureTransformValue(*this, node); });
}

}  // namespace zov
