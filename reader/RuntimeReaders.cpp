// Readers of the nodes that take part in events only: TimeSensor, the
// interpolators and the pointing sensors. Their fields are read through their field tables; each
// node joins the model's world.
#include "reader/BodyLoop.h"
#include "reader/FieldValueReader.h"
#include "reader/NodeReaders.h"
#include "reader/RuntimeNodeBody.h"
#include "scene/runtime/InterpolatorNode.h"
#include "scene/runtime/PointingSensorNode.h"
#include "scene/runtime/ProximitySensorNode.h"
#include "scene/runtime/VisibilitySensorNode.h"
#include "scene/runtime/TimeSensorNode.h"
#include "scene/runtime/World.h"

namespace zov {

void ReadRuntimeBody(Model& model, RuntimeNode& node, int level) {
  Model::BodyScope scope(model, &node);
  const FieldTable& table = node.Fields();
  ReadBody(model, nullptr, [&] {
    const int field = table.FindField(model.Stream().Token());
    if (field < 0) return;
    node.StoreField(field, ReadFieldValue(model, table.At(field).type, level));
  });
  model.Runtime().AddRuntimeNode(node);
}

namespace {

Node* ReadInterpolator(Model& model, const std::string& name, int level, InterpolatorKind kind) {
  InterpolatorNode* node = model.CreateNode<InterpolatorNode>(name, kind);
  ReadRuntimeBody(model, *node, level);
  return node;
}

Node* ReadPointingSensor(Model& model, const std::string& name, int level, PointingKind kind) {
  PointingSensorNode* node = model.CreateNode<PointingSensorNode>(name, kind);
  ReadRuntimeBody(model, *node, level);
  return node;
}

}  // namespace

Node* ReadTouchSensor(Model& model, const std::string& name, int level) {
  return ReadPointingSensor(model, name, level, PointingKind::kTouch);
}

Node* ReadPlaneSensor(Model& model, const std::string& name, int level) {
  return ReadPointingSensor(model, name, level, PointingKind::kPlane);
}

Node* ReadSphereSensor(Model& model, const std::string& name, int level) {
  return ReadPointingSensor(model, name, level, PointingKind::kSphere);
}

Node* ReadCylinderSensor(Model& model, const std::string& name, int level) {
  return ReadPointingSensor(model, name, level, PointingKind::kCylinder);
}

Node* ReadProximitySensor(Model& model, const std::string& name, int level) {
  ProximitySensorNode* node = model.CreateNode<ProximitySensorNode>(name);
  ReadRuntimeBody(model, *node, level);
  return node;
}

Node* ReadVisibilitySensor(Model& model, const std::string& name, int level) {
  VisibilitySensorNode* node = model.CreateNode<VisibilitySensorNode>(name);
  ReadRuntimeBody(model, *node, level);
  return node;
}

Node* ReadTimeSensor(Model& model, const std::string& name, int level) {
  TimeSensorNode* node = model.CreateNode<TimeSensorNode>(name);
  ReadRuntimeBody(model, *node, level);
  return node;
}

Node* ReadPositionInterpolator(Model& model, const std::string& name, int level) {
  return ReadInterpolator(model, name, level, InterpolatorKind::kPosition);
}

Node* ReadOrientationInterpolator(Model& model, const std::string& name, int level) {
  return ReadInterpolator(model, name, level, InterpolatorKind::kOrientation);
}

Node* ReadScalarInterpolator(Model& model, const std::string& name, int level) {
  return ReadInterpolator(model, name, level, InterpolatorKind::kScalar);
}

Node* ReadColorInterpolator(Model& model, const std::string& name, int level) {
  return ReadInterpolator(model, name, level, InterpolatorKind::kColor);
}

Node* ReadCoordinateInterpolator(Model& model, const std::string& name, int level) {
  return ReadInterpolator(model, name, level, InterpolatorKind::kCoordinate);
}

Node* ReadNormalInterpolator(Model& model, const std::string& name, int level) {
  return ReadInterpolator(model, name, level, InterpolatorKind::kNormal);
}

}  // namespace zov
