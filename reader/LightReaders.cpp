// Readers of the lights (DirectionalLight, PointLight, SpotLight) and of
// NavigationInfo, whose headlight field switches zov's own light.
#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/NodeReaders.h"
#include "scene/LightNodes.h"
#include "scene/NavigationInfoNode.h"

namespace zov {

namespace {

// Fields every light has; false when the token names none of them.
bool ReadLightField(Model& model, LightNode& node) {
  // Every light reader tries these shared fields first. On false, the token has not been consumed,
  // so the caller can test its own field names against it.
  if (model.TokenIs("on")) {
    ReadBoolField(model, node.on);
  } else if (model.TokenIs("intensity")) {
    ReadNumberField(model, node.intensity);
  } else if (model.TokenIs("ambientIntensity")) {
    ReadNumberField(model, node.ambientIntensity);
  } else if (model.TokenIs("color")) {
    node.color = ReadVectorField(model);
  } else {
    return false;
  }
  return true;
}

// Extends the shared light fields with PointLight's own. SpotLight calls it too, so it also reads
// location, radius and attenuation.
bool ReadPointLightField(Model& model, PointLightNode& node) {
  if (ReadLightField(model, node)) return true;
  if (model.TokenIs("location")) {
    node.location = ReadVectorField(model);
  } else if (model.TokenIs("radius")) {
    ReadNumberField(model, node.radius);
  } else if (model.TokenIs("attenuation")) {
    node.attenuation = ReadVectorField(model);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The unnamed level is not used, since lights have no children. Apart from the shared fields, a
// DirectionalLight reads only direction.
Node* ReadDirectionalLight(Model& model, const std::string& name, int) {
  auto* node = model.CreateNode<DirectionalLightNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (ReadLightField(model, *node)) return;
    // A token naming no field handled here is left as it is, for ReadBody to deal with.
    if (model.TokenIs("direction")) node->direction = ReadVectorField(model);
  });
  return node;
}

Node* ReadPointLight(Model& model, const std::string& name, int) {
  auto* node = model.CreateNode<PointLightNode>(name);
  Model::BodyScope scope(model, node);
  // The result is ignored: a token that names no point-light field is simply not read here.
  ReadBody(model, nullptr, [&] { ReadPointLightField(model, *node); });
  return node;
}

Node* ReadSpotLight(Model& model, const std::string& name, int) {
  auto* node = model.CreateNode<SpotLightNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    // SpotLight's own fields are tested only when the token named none of the point-light or
    // shared fields.
    if (ReadPointLightField(model, *node)) return;
    if (model.TokenIs("direction")) {
      node->direction = ReadVectorField(model);
    } else if (model.TokenIs("beamWidth")) {
      ReadNumberField(model, node->beamWidth);
    } else if (model.TokenIs("cutOffAngle")) {
      ReadNumberField(model, node->cutOffAngle);
    }
  });
  return node;
}

// Only headlight is stored. The type and avatarSize lists are read and dropped, and any other
// field is left to ReadBody.
Node* ReadNavigationInfo(Model& model, const std::string& name, int) {
  auto* node = model.CreateNode<NavigationInfoNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("headlight")) {
      ReadBoolField(model, node->headlight);
    } else if (model.TokenIs("type") || model.TokenIs("avatarSize")) {
      // Lists of texts and numbers: read so that nothing in them is taken
      // for a field name.
      if (model.TokenIs("type")) {
        ReadTextList(model);
      } else {
        ReadNumberList(model, 1);
      }
    }
  });
  return node;
}

}  // namespace zov
