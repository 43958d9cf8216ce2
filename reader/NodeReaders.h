// The node readers, one function per node type, grouped by the file that
// holds them. Each has the NodeReader shape (reader/NodeTable.h) and is
// found through the node table.
#pragma once

#include <string>

#include "reader/NodeTable.h"

namespace zov {

class Model;
class Node;
class TextNode;

// GroupingReaders.cpp
Node* ReadGroup(Model& model, const std::string& name, int level);
Node* ReadTransform(Model& model, const std::string& name, int level);
Node* ReadShape(Model& model, const std::string& name, int level);
Node* ReadWorldInfo(Model& model, const std::string& name, int level);

// AppearanceReaders.cpp
Node* ReadAppearance(Model& model, const std::string& name, int level);
Node* ReadMaterial(Model& model, const std::string& name, int level);
Node* ReadImageTexture(Model& model, const std::string& name, int level);
Node* ReadTextureTransform(Model& model, const std::string& name, int level);
Node* ReadPixelTexture(Model& model, const std::string& name, int level);

// GeometryReaders.cpp
Node* ReadIndexedFaceSet(Model& model, const std::string& name, int level);
Node* ReadIndexedLineSet(Model& model, const std::string& name, int level);

// VertexDataReaders.cpp
Node* ReadCoordinate(Model& model, const std::string& name, int level);
Node* ReadColor(Model& model, const std::string& name, int level);
Node* ReadNormal(Model& model, const std::string& name, int level);
Node* ReadTextureCoordinate(Model& model, const std::string& name, int level);
// X3D's ColorRGBA: the colours without their alpha.
Node* ReadColorRgba(Model& model, const std::string& name, int level);

// PrimitiveReaders.cpp
Node* ReadBox(Model& model, const std::string& name, int level);
Node* ReadCone(Model& model, const std::string& name, int level);
Node* ReadCylinder(Model& model, const std::string& name, int level);
Node* ReadSphere(Model& model, const std::string& name, int level);
// False for a primitive whose size or radius is infinite or undefined.
bool HasFiniteSize(const Node* geometry);

// SwitchLodReaders.cpp
Node* ReadSwitch(Model& model, const std::string& name, int level);
Node* ReadLod(Model& model, const std::string& name, int level);
Node* ReadGroupLike(Model& model, const std::string& name, int level);
Node* ReadAnchor(Model& model, const std::string& name, int level);
Node* ReadBillboard(Model& model, const std::string& name, int level);

// ViewpointReader.cpp
Node* ReadViewpoint(Model& model, const std::string& name, int level);

// InlineReader.cpp
Node* ReadInline(Model& model, const std::string& name, int level);

// ProtoReaders.cpp: the definitions build no node; an instance is the node
// its body makes, read in the role the instance stands in.
Node* ReadProto(Model& model, const std::string& name, int level);
Node* ReadExternProto(Model& model, const std::string& name, int level);
Node* ReadProtoInstance(Model& model, const std::string& name, NodeRole role, int level);

// ElevationExtrusionReaders.cpp
Node* ReadElevationGrid(Model& model, const std::string& name, int level);
Node* ReadExtrusion(Model& model, const std::string& name, int level);
Node* ReadPointSet(Model& model, const std::string& name, int level);

// RuntimeReaders.cpp: nodes that take part in events only.
Node* ReadTimeSensor(Model& model, const std::string& name, int level);
Node* ReadPositionInterpolator(Model& model, const std::string& name, int level);
Node* ReadOrientationInterpolator(Model& model, const std::string& name, int level);
Node* ReadScalarInterpolator(Model& model, const std::string& name, int level);
Node* ReadColorInterpolator(Model& model, const std::string& name, int level);
Node* ReadCoordinateInterpolator(Model& model, const std::string& name, int level);
Node* ReadNormalInterpolator(Model& model, const std::string& name, int level);
Node* ReadTouchSensor(Model& model, const std::string& name, int level);
Node* ReadProximitySensor(Model& model, const std::string& name, int level);
Node* ReadVisibilitySensor(Model& model, const std::string& name, int level);
Node* ReadPlaneSensor(Model& model, const std::string& name, int level);
Node* ReadSphereSensor(Model& model, const std::string& name, int level);
Node* ReadCylinderSensor(Model& model, const std::string& name, int level);

// ScriptReader.cpp
Node* ReadScript(Model& model, const std::string& name, int level);

// RouteReader.cpp: a ROUTE statement builds no node; it joins two events.
Node* ReadRoute(Model& model, const std::string& name, int level);

// LightReaders.cpp
Node* ReadDirectionalLight(Model& model, const std::string& name, int level);
Node* ReadPointLight(Model& model, const std::string& name, int level);
Node* ReadSpotLight(Model& model, const std::string& name, int level);
Node* ReadNavigationInfo(Model& model, const std::string& name, int level);

// TextReaders.cpp
Node* ReadText(Model& model, const std::string& name, int level);
Node* ReadFontStyle(Model& model, const std::string& name, int level);
// Sets a Text (or a VRML 1.0 AsciiText made into one) within the model's
// text budgets.
void SetText(Model& model, TextNode& node);

// BackgroundReader.cpp
Node* ReadBackground(Model& model, const std::string& name, int level);

// A PROTO, EXTERNPROTO or ROUTE statement at the current token, which may
// stand among a node's fields as well as in a list; false for any other
// token (ProtoReaders.cpp).
bool ReadBodyStatement(Model& model);

// X3dTriangleReaders.cpp
Node* ReadIndexedTriangleSet(Model& model, const std::string& name, int level);
Node* ReadIndexedTriangleStripSet(Model& model, const std::string& name, int level);
Node* ReadIndexedTriangleFanSet(Model& model, const std::string& name, int level);
Node* ReadTriangleSet(Model& model, const std::string& name, int level);
Node* ReadTriangleStripSet(Model& model, const std::string& name, int level);
Node* ReadTriangleFanSet(Model& model, const std::string& name, int level);
Node* ReadLineSet(Model& model, const std::string& name, int level);

// X3dStatementReaders.cpp: statements that build no node.
Node* ReadProfile(Model& model, const std::string& name, int level);
Node* ReadMeta(Model& model, const std::string& name, int level);
Node* ReadUnit(Model& model, const std::string& name, int level);
Node* ReadImportExport(Model& model, const std::string& name, int level);

// The top level of a file, read as a children list (GroupingReaders.cpp).
void ReadTopLevel(Model& model);

}  // namespace zov
