#include "scene/runtime/SceneFields.h"

#include "scene/runtime/AppearanceFieldTables.h"
#include "scene/runtime/DataFieldTables.h"
#include "scene/runtime/GroupingFieldTables.h"

namespace zov {

const FieldTable* SceneFieldTable(NodeType type) {
  switch (type) {
    case kGroupType:
      return &GroupFields();
    case kTransformType:
      return &TransformFields();
    case kSwitchType:
      return &SwitchFields();
    case kShapeType:
      return &ShapeFields();
    case kAppearanceType:
      return &AppearanceFields();
    case kMaterialType:
      return &MaterialFields();
    case kTextureTransformType:
      return &TextureTransformFields();
    case kIndexedFaceSetType:
    case kIndexedLineSetType:
      return &FaceSetFields();
    case kViewpointType:
      return &ViewpointFields();
    case kNavigationInfoType:
      return &NavigationInfoFields();
    default:
      return VertexDataFields(type);
  }
}

}  // namespace zov
