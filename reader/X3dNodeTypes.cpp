#include "reader/X3dNodeTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace zov {

namespace {

// One line per node type: its name, the field its elements go into by
// default, then "field:Type" for each field it takes as an attribute.
const char* const kNodeLines[] = {
    // Grouping and children.
    "Group children children:MFNode bboxCenter:SFVec3f bboxSize:SFVec3f",
    "Transform children children:MFNode center:SFVec3f rotation:SFRotation scale:SFVec3f "
    "scaleOrientation:SFRotation translation:SFVec3f rotationD:SFRotation bboxCenter:SFVec3f bboxSize:SFVec3f",
    "StaticGroup children children:MFNode bboxCenter:SFVec3f bboxSize:SFVec3f",
    "Switch children children:MFNode choice:MFNode whichChoice:SFInt32 bboxCenter:SFVec3f bboxSize:SFVec3f",
    "LOD children children:MFNode level:MFNode center:SFVec3f range:MFFloat forceTransitions:SFBool "
    "bboxCenter:SFVec3f bboxSize:SFVec3f",
    "Billboard children children:MFNode axisOfRotation:SFVec3f bboxCenter:SFVec3f bboxSize:SFVec3f",
    "Collision children children:MFNode proxy:SFNode enabled:SFBool collide:SFBool bboxCenter:SFVec3f "
    "bboxSize:SFVec3f",
    "Anchor children children:MFNode url:MFString description:SFString parameter:MFString bboxCenter:SFVec3f "
    "bboxSize:SFVec3f",
    "Inline children url:MFString load:SFBool bboxCenter:SFVec3f bboxSize:SFVec3f",
    "WorldInfo children info:MFString title:SFString",
    "CADAssembly children children:MFNode name:SFString bboxCenter:SFVec3f bboxSize:SFVec3f",
    "CADLayer children children:MFNode name:SFString visible:MFBool bboxCenter:SFVec3f bboxSize:SFVec3f",
    "CADPart children children:MFNode center:SFVec3f rotation:SFRotation scale:SFVec3f scaleOrientation:SFRotation "
    "translation:SFVec3f name:SFString bboxCenter:SFVec3f bboxSize:SFVec3f",
    "CADFace children shape:SFNode name:SFString bboxCenter:SFVec3f bboxSize:SFVec3f",
    // Shape and appearance.
    "Shape children appearance:SFNode geometry:SFNode bboxCenter:SFVec3f bboxSize:SFVec3f",
    "Appearance appearance material:SFNode texture:SFNode textureTransform:SFNode fillProperties:SFNode "
    "lineProperties:SFNode shaders:MFNode",
    "Material material ambientIntensity:SFFloat diffuseColor:SFColor emissiveColor:SFColor shininess:SFFloat "
    "specularColor:SFColor transparency:SFFloat",
    "TwoSidedMaterial material ambientIntensity:SFFloat diffuseColor:SFColor emissiveColor:SFColor "
    "shininess:SFFloat specularColor:SFColor transparency:SFFloat backAmbientIntensity:SFFloat "
    "backDiffuseColor:SFColor backEmissiveColor:SFColor backShininess:SFFloat backSpecularColor:SFColor "
    "backTransparency:SFFloat separateBackColor:SFBool",
    "UnlitMaterial material emissiveColor:SFColor transparency:SFFloat",
    "FillProperties fillProperties filled:SFBool hatchColor:SFColor hatched:SFBool hatchStyle:SFInt32",
    "LineProperties lineProperties applied:SFBool linetype:SFInt32 linewidthScaleFactor:SFFloat",
    // Textures.
    "ImageTexture texture url:MFString repeatS:SFBool repeatT:SFBool textureProperties:SFNode",
    "PixelTexture texture image:SFImage repeatS:SFBool repeatT:SFBool textureProperties:SFNode",
    "MovieTexture texture url:MFString loop:SFBool speed:SFFloat startTime:SFTime stopTime:SFTime "
    "pauseTime:SFTime resumeTime:SFTime repeatS:SFBool repeatT:SFBool description:SFString",
    "MultiTexture texture texture:MFNode color:SFColor alpha:SFFloat mode:MFString source:MFString "
    "function:MFString",
    "TextureTransform textureTransform center:SFVec2f rotation:SFFloat scale:SFVec2f translation:SFVec2f",
    "TextureCoordinate texCoord point:MFVec2f",
    "TextureCoordinateGenerator texCoord mode:SFString parameter:MFFloat",
    "MultiTextureCoordinate texCoord texCoord:MFNode",
    "TextureProperties textureProperties anisotropicDegree:SFFloat borderColor:SFColorRGBA borderWidth:SFInt32 "
    "boundaryModeS:SFString boundaryModeT:SFString boundaryModeR:SFString magnificationFilter:SFString "
    "minificationFilter:SFString textureCompression:SFString texturePriority:SFFloat generateMipMaps:SFBool",
    // Geometry.
    "Box geometry size:SFVec3f solid:SFBool",
    "Cone geometry bottomRadius:SFFloat height:SFFloat side:SFBool bottom:SFBool solid:SFBool",
    "Cylinder geometry radius:SFFloat height:SFFloat side:SFBool top:SFBool bottom:SFBool solid:SFBool",
    "Sphere geometry radius:SFFloat solid:SFBool",
    "IndexedFaceSet geometry coordIndex:MFInt32 colorIndex:MFInt32 normalIndex:MFInt32 texCoordIndex:MFInt32 "
    "ccw:SFBool colorPerVertex:SFBool convex:SFBool creaseAngle:SFFloat normalPerVertex:SFBool solid:SFBool "
    "coord:SFNode color:SFNode normal:SFNode texCoord:SFNode",
    "IndexedLineSet geometry coordIndex:MFInt32 colorIndex:MFInt32 colorPerVertex:SFBool coord:SFNode "
    "color:SFNode",
    "ElevationGrid geometry height:MFFloat xDimension:SFInt32 zDimension:SFInt32 xSpacing:SFFloat "
    "zSpacing:SFFloat ccw:SFBool colorPerVertex:SFBool creaseAngle:SFFloat normalPerVertex:SFBool solid:SFBool "
    "color:SFNode normal:SFNode texCoord:SFNode",
    "Extrusion geometry beginCap:SFBool endCap:SFBool ccw:SFBool convex:SFBool creaseAngle:SFFloat "
    "crossSection:MFVec2f orientation:MFRotation scale:MFVec2f spine:MFVec3f solid:SFBool",
    "PointSet geometry coord:SFNode color:SFNode",
    "LineSet geometry vertexCount:MFInt32 coord:SFNode color:SFNode",
    "IndexedTriangleSet geometry index:MFInt32 ccw:SFBool colorPerVertex:SFBool normalPerVertex:SFBool "
    "solid:SFBool coord:SFNode color:SFNode normal:SFNode texCoord:SFNode",
    "IndexedTriangleStripSet geometry index:MFInt32 ccw:SFBool colorPerVertex:SFBool normalPerVertex:SFBool "
    "solid:SFBool coord:SFNode color:SFNode normal:SFNode texCoord:SFNode",
    "IndexedTriangleFanSet geometry index:MFInt32 ccw:SFBool colorPerVertex:SFBool normalPerVertex:SFBool "
    "solid:SFBool coord:SFNode color:SFNode normal:SFNode texCoord:SFNode",
    "TriangleSet geometry ccw:SFBool colorPerVertex:SFBool normalPerVertex:SFBool solid:SFBool coord:SFNode "
    "color:SFNode normal:SFNode texCoord:SFNode",
    "TriangleStripSet geometry stripCount:MFInt32 ccw:SFBool colorPerVertex:SFBool normalPerVertex:SFBool "
    "solid:SFBool coord:SFNode color:SFNode normal:SFNode texCoord:SFNode",
    "TriangleFanSet geometry fanCount:MFInt32 ccw:SFBool colorPerVertex:SFBool normalPerVertex:SFBool "
    "solid:SFBool coord:SFNode color:SFNode normal:SFNode texCoord:SFNode",
    "Text geometry string:MFString length:MFFloat maxExtent:SFFloat solid:SFBool fontStyle:SFNode",
    "FontStyle fontStyle family:MFString horizontal:SFBool justify:MFString language:SFString "
    "leftToRight:SFBool size:SFFloat spacing:SFFloat style:SFString topToBottom:SFBool",
    "Arc2D geometry endAngle:SFFloat startAngle:SFFloat radius:SFFloat",
    "ArcClose2D geometry closureType:SFString endAngle:SFFloat startAngle:SFFloat radius:SFFloat solid:SFBool",
    "Circle2D geometry radius:SFFloat",
    "Disk2D geometry innerRadius:SFFloat outerRadius:SFFloat solid:SFBool",
    "Polyline2D geometry lineSegments:MFVec2f",
    "Polypoint2D geometry point:MFVec2f",
    "Rectangle2D geometry size:SFVec2f solid:SFBool",
    "TriangleSet2D geometry vertices:MFVec2f solid:SFBool",
    // Vertex data.
    "Coordinate coord point:MFVec3f",
    "CoordinateDouble coord point:MFVec3d",
    "Color color color:MFColor",
    "ColorRGBA color color:MFColorRGBA",
    "Normal normal vector:MFVec3f",
    // Lights, environment and cameras.
    "DirectionalLight children ambientIntensity:SFFloat color:SFColor direction:SFVec3f intensity:SFFloat "
    "on:SFBool global:SFBool",
    "PointLight children ambientIntensity:SFFloat attenuation:SFVec3f color:SFColor intensity:SFFloat "
    "location:SFVec3f on:SFBool radius:SFFloat global:SFBool",
    "SpotLight children ambientIntensity:SFFloat attenuation:SFVec3f beamWidth:SFFloat color:SFColor "
    "cutOffAngle:SFFloat direction:SFVec3f intensity:SFFloat location:SFVec3f on:SFBool radius:SFFloat "
    "global:SFBool",
    "Background children groundAngle:MFFloat groundColor:MFColor skyAngle:MFFloat skyColor:MFColor "
    "backUrl:MFString bottomUrl:MFString frontUrl:MFString leftUrl:MFString rightUrl:MFString topUrl:MFString "
    "transparency:SFFloat",
    "Fog children color:SFColor fogType:SFString visibilityRange:SFFloat",
    "NavigationInfo children avatarSize:MFFloat headlight:SFBool speed:SFFloat type:MFString "
    "visibilityLimit:SFFloat transitionType:MFString transitionTime:SFTime",
    "Viewpoint children centerOfRotation:SFVec3f description:SFString fieldOfView:SFFloat jump:SFBool "
    "orientation:SFRotation position:SFVec3f retainUserOffsets:SFBool",
    "OrthoViewpoint children centerOfRotation:SFVec3f description:SFString fieldOfView:MFFloat jump:SFBool "
    "orientation:SFRotation position:SFVec3f retainUserOffsets:SFBool",
    "Sound children direction:SFVec3f intensity:SFFloat location:SFVec3f maxBack:SFFloat maxFront:SFFloat "
    "minBack:SFFloat minFront:SFFloat priority:SFFloat spatialize:SFBool source:SFNode",
    "AudioClip source description:SFString loop:SFBool pitch:SFFloat startTime:SFTime stopTime:SFTime "
    "url:MFString",
    // Time, sensors and interpolators.
    "TimeSensor children cycleInterval:SFTime enabled:SFBool loop:SFBool startTime:SFTime stopTime:SFTime "
    "pauseTime:SFTime resumeTime:SFTime",
    "TouchSensor children enabled:SFBool description:SFString",
    "PlaneSensor children autoOffset:SFBool enabled:SFBool maxPosition:SFVec2f minPosition:SFVec2f "
    "offset:SFVec3f description:SFString axisRotation:SFRotation",
    "CylinderSensor children autoOffset:SFBool diskAngle:SFFloat enabled:SFBool maxAngle:SFFloat "
    "minAngle:SFFloat offset:SFFloat description:SFString axisRotation:SFRotation",
    "SphereSensor children autoOffset:SFBool enabled:SFBool offset:SFRotation description:SFString",
    "ProximitySensor children center:SFVec3f size:SFVec3f enabled:SFBool",
    "VisibilitySensor children center:SFVec3f size:SFVec3f enabled:SFBool",
    "PositionInterpolator children key:MFFloat keyValue:MFVec3f",
    "OrientationInterpolator children key:MFFloat keyValue:MFRotation",
    "ScalarInterpolator children key:MFFloat keyValue:MFFloat",
    "ColorInterpolator children key:MFFloat keyValue:MFColor",
    "CoordinateInterpolator children key:MFFloat keyValue:MFVec3f",
    "NormalInterpolator children key:MFFloat keyValue:MFVec3f",
    "PositionInterpolator2D children key:MFFloat keyValue:MFVec2f",
    "CoordinateInterpolator2D children key:MFFloat keyValue:MFVec2f",
    "BooleanSequencer children key:MFFloat keyValue:MFBool",
    "IntegerSequencer children key:MFFloat keyValue:MFInt32",
    "BooleanFilter children",
    "BooleanToggle children toggle:SFBool",
    "BooleanTrigger children",
    "IntegerTrigger children integerKey:SFInt32",
    "TimeTrigger children",
    "Script children url:MFString directOutput:SFBool mustEvaluate:SFBool",
    // Metadata.
    "MetadataBoolean metadata name:SFString reference:SFString value:MFBool",
    "MetadataDouble metadata name:SFString reference:SFString value:MFDouble",
    "MetadataFloat metadata name:SFString reference:SFString value:MFFloat",
    "MetadataInteger metadata name:SFString reference:SFString value:MFInt32",
    "MetadataString metadata name:SFString reference:SFString value:MFString",
    "MetadataSet metadata name:SFString reference:SFString value:MFNode",
};

struct NodeInfo {
  std::string container;
  std::unordered_map<std::string, X3dFieldKind> fields;
};

std::vector<std::string> Words(const char* line) {
  std::vector<std::string> words;
  std::string word;
  for (const char* c = line; *c != '\0'; ++c) {
    if (*c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(*c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

const std::unordered_map<std::string, NodeInfo>& Table() {
  static const auto table = [] {
    std::unordered_map<std::string, NodeInfo> map;
    for (const char* line : kNodeLines) {
      const std::vector<std::string> words = Words(line);
      NodeInfo& info = map[words[0]];
      info.container = words[1];
      for (std::size_t i = 2; i < words.size(); ++i) {
        const std::size_t colon = words[i].find(':');
        info.fields[words[i].substr(0, colon)] = X3dKindOfType(std::string_view(words[i]).substr(colon + 1));
      }
    }
    return map;
  }();
  return table;
}

}  // namespace

X3dFieldKind X3dKindOfType(std::string_view type) {
  if (type.size() < 3 || (type.substr(0, 2) != "SF" && type.substr(0, 2) != "MF")) return X3dFieldKind::kUnknown;
  const bool single = type[0] == 'S';
  const std::string_view base = type.substr(2);
  if (base == "Node") return single ? X3dFieldKind::kNode : X3dFieldKind::kNodes;
  if (base == "String") return single ? X3dFieldKind::kString : X3dFieldKind::kStrings;
  if (base == "Bool") return single ? X3dFieldKind::kBool : X3dFieldKind::kList;
  static const char* const kNumeric[] = {"Int32",    "Float",    "Double",   "Time",     "Vec2f",   "Vec2d",
                                         "Vec3f",    "Vec3d",    "Vec4f",    "Vec4d",    "Color",   "ColorRGBA",
                                         "Rotation", "Matrix3f", "Matrix3d", "Matrix4f", "Matrix4d", "Image"};
  for (const char* numeric : kNumeric) {
    if (base == numeric) return single ? X3dFieldKind::kNumbers : X3dFieldKind::kList;
  }
  return X3dFieldKind::kUnknown;
}

X3dFieldKind X3dFieldKindOf(std::string_view node, std::string_view field) {
  const auto& table = Table();
  const auto info = table.find(std::string(node));
  if (info == table.end()) return X3dFieldKind::kUnknown;
  const auto found = info->second.fields.find(std::string(field));
  return found == info->second.fields.end() ? X3dFieldKind::kUnknown : found->second;
}

std::string_view X3dDefaultContainer(std::string_view node) {
  const auto& table = Table();
  const auto info = table.find(std::string(node));
  return info == table.end() ? std::string_view("children") : std::string_view(info->second.container);
}

bool IsKnownX3dNode(std::string_view node) { return Table().count(std::string(node)) != 0; }

}  // namespace zov
