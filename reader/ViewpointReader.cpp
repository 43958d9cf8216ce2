// Reader of Viewpoint: the camera fields; the viewer finds the node in the
// scene graph with the placement of its Transforms.
#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/NodeReaders.h"
#include "scene/ViewpointNode.h"

namespace zov {

Node* ReadViewpoint(Model& model, const std::string& name, int) {
  ViewpointNode* node = model.CreateNode<ViewpointNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("position")) {
      node->position = ReadVectorField(model);
    } else if (model.TokenIs("orientation")) {
      node->orientationAxis = ReadVectorField(model);
      ReadNumberField(model, node->orientationAngle);
    } else if (model.TokenIs("fieldOfView")) {
      ReadNumberField(model, node->fieldOfView);
    } else if (model.TokenIs("description")) {
      node->description = ReadTextField(model);
    }
  });
  return node;
}

}  // namespace zov
