/*
 * Holds the fixed list of node keywords with their role, nesting flag and reader, and dispatches
 * the node at the stream's current token through it. Lookups go through a hash map built once from
 * that list. ReadNodeAt checks the role, the grouping depth and the open-node count, in that
 * order, before calling a reader. A keyword missing from the list is read as a prototype instance
 * instead. After any reader returns, the model gets the keyword, the name and the bracket depth
 * from before the body.
 */
#include "reader/NodeTable.h"

#include <string>
#include <unordered_map>

#include "reader/Model.h"
#include "reader/NodeReaders.h"
#include "reader/ReaderBudgets.h"

namespace zov {

namespace {

// Several keywords share one reader: COMPONENT is read as PROFILE, CoordinateDouble as Coordinate,
// and Collision through ReadGroupLike. If a keyword appeared twice, emplace would keep the first
// entry. Only grouping entries set nests.
constexpr NodeEntry kNodeEntries[] = {
    // Grouping and children.
    {"Group", NodeRole::kChild, true, ReadGroup},
    {"Transform", NodeRole::kChild, true, ReadTransform},
    {"Shape", NodeRole::kChild, false, ReadShape},
    {"WorldInfo", NodeRole::kChild, false, ReadWorldInfo},
    {"Switch", NodeRole::kChild, true, ReadSwitch},
    {"LOD", NodeRole::kChild, true, ReadLod},
    {"Billboard", NodeRole::kChild, true, ReadBillboard},
    {"Collision", NodeRole::kChild, true, ReadGroupLike},
    {"Anchor", NodeRole::kChild, true, ReadAnchor},
    {"Viewpoint", NodeRole::kChild, false, ReadViewpoint},
    {"Inline", NodeRole::kChild, true, ReadInline},
    {"PROTO", NodeRole::kChild, false, ReadProto},
    {"EXTERNPROTO", NodeRole::kChild, false, ReadExternProto},
    // Events: ROUTE statements, sensors and interpolators.
    {"ROUTE", NodeRole::kChild, false, ReadRoute},
    {"TimeSensor", NodeRole::kChild, false, ReadTimeSensor},
    {"PositionInterpolator", NodeRole::kChild, false, ReadPositionInterpolator},
    {"OrientationInterpolator", NodeRole::kChild, false, ReadOrientationInterpolator},
    {"ScalarInterpolator", NodeRole::kChild, false, ReadScalarInterpolator},
    {"ColorInterpolator", NodeRole::kChild, false, ReadColorInterpolator},
    {"CoordinateInterpolator", NodeRole::kChild, false, ReadCoordinateInterpolator},
    {"NormalInterpolator", NodeRole::kChild, false, ReadNormalInterpolator},
    {"Script", NodeRole::kChild, false, ReadScript},
    {"TouchSensor", NodeRole::kChild, false, ReadTouchSensor},
    {"ProximitySensor", NodeRole::kChild, false, ReadProximitySensor},
    {"VisibilitySensor", NodeRole::kChild, false, ReadVisibilitySensor},
    {"PlaneSensor", NodeRole::kChild, false, ReadPlaneSensor},
    {"SphereSensor", NodeRole::kChild, false, ReadSphereSensor},
    {"CylinderSensor", NodeRole::kChild, false, ReadCylinderSensor},
    {"DirectionalLight", NodeRole::kChild, false, ReadDirectionalLight},
    {"PointLight", NodeRole::kChild, false, ReadPointLight},
    {"SpotLight", NodeRole::kChild, false, ReadSpotLight},
    {"NavigationInfo", NodeRole::kChild, false, ReadNavigationInfo},
    {"Background", NodeRole::kChild, false, ReadBackground},
    // Statements of X3D files.
    {"PROFILE", NodeRole::kChild, false, ReadProfile},
    {"COMPONENT", NodeRole::kChild, false, ReadProfile},
    {"META", NodeRole::kChild, false, ReadMeta},
    {"UNIT", NodeRole::kChild, false, ReadUnit},
    {"IMPORT", NodeRole::kChild, false, ReadImportExport},
    {"EXPORT", NodeRole::kChild, false, ReadImportExport},
    // Appearance.
    {"Appearance", NodeRole::kAppearance, false, ReadAppearance},
    {"Material", NodeRole::kMaterial, false, ReadMaterial},
    {"ImageTexture", NodeRole::kTexture, false, ReadImageTexture},
    {"PixelTexture", NodeRole::kTexture, false, ReadPixelTexture},
    {"TextureTransform", NodeRole::kTextureTransform, false, ReadTextureTransform},
    // Geometry.
    {"IndexedFaceSet", NodeRole::kGeometry, false, ReadIndexedFaceSet},
    {"IndexedLineSet", NodeRole::kGeometry, false, ReadIndexedLineSet},
    {"Box", NodeRole::kGeometry, false, ReadBox},
    {"Cone", NodeRole::kGeometry, false, ReadCone},
    {"Cylinder", NodeRole::kGeometry, false, ReadCylinder},
    {"Sphere", NodeRole::kGeometry, false, ReadSphere},
    {"ElevationGrid", NodeRole::kGeometry, false, ReadElevationGrid},
    {"Extrusion", NodeRole::kGeometry, false, ReadExtrusion},
    {"PointSet", NodeRole::kGeometry, false, ReadPointSet},
    {"Text", NodeRole::kGeometry, false, ReadText},
    {"FontStyle", NodeRole::kFontStyle, false, ReadFontStyle},
    // X3D geometry.
    {"IndexedTriangleSet", NodeRole::kGeometry, false, ReadIndexedTriangleSet},
    {"IndexedTriangleStripSet", NodeRole::kGeometry, false, ReadIndexedTriangleStripSet},
    {"IndexedTriangleFanSet", NodeRole::kGeometry, false, ReadIndexedTriangleFanSet},
    {"TriangleSet", NodeRole::kGeometry, false, ReadTriangleSet},
    {"TriangleStripSet", NodeRole::kGeometry, false, ReadTriangleStripSet},
    {"TriangleFanSet", NodeRole::kGeometry, false, ReadTriangleFanSet},
    {"LineSet", NodeRole::kGeometry, false, ReadLineSet},
    // Vertex data.
    {"Coordinate", NodeRole::kCoordinate, false, ReadCoordinate},
    {"Color", NodeRole::kColor, false, ReadColor},
    {"ColorRGBA", NodeRole::kColor, false, ReadColorRgba},
    {"CoordinateDouble", NodeRole::kCoordinate, false, ReadCoordinate},
    {"Normal", NodeRole::kNormal, false, ReadNormal},
    {"TextureCoordinate", NodeRole::kTextureCoordinate, false, ReadTextureCoordinate},
};

// Built on the first call as a function-local static, so the construction happens once even when
// several threads call it first. The string_view keys point at the entries' own literal keywords,
// which live as long as the program.
const std::unordered_map<std::string_view, const NodeEntry*>& Table() {
  static const auto table = [] {
    std::unordered_map<std::string_view, const NodeEntry*> map;
    for (const NodeEntry& entry : kNodeEntries) map.emplace(entry.keyword, &entry);
    return map;
  }();
  return table;
}

}  // namespace

// The match is exact and case-sensitive, so "group" finds no entry and would be tried as a
// prototype name.
const NodeEntry* FindNodeEntry(std::string_view keyword) {
  const auto& table = Table();
  const auto found = table.find(keyword);
  return found == table.end() ? nullptr : found->second;
}

// The message states kMaxGroupingDepth itself, the deepest level that is still read.
void ReportGroupingDepth(Model& model) {
  model.ReportBudgetOnce(kGroupingDepthReported, "Verschachtelung tiefer als " +
                                                            std::to_string(kMaxGroupingDepth) +
                                                            " Ebenen: tiefere Gruppen uebersprungen.");
}

// A role mismatch or an exceeded budget returns null before any body is read, so the caller's loop
// still stands at the keyword and passes over its body.
Node* ReadNodeAt(Model& model, const std::string& name, NodeRole role, int level) {
  const NodeEntry* entry = FindNodeEntry(model.Stream().Token());
  // A keyword of no entry may name a prototype, which is made in any role.
  if (entry == nullptr) {
    // The keyword is copied before the instance is read, because the read moves the stream on from
    // this token.
    const std::string keyword(model.Stream().Token());
    // The bracket count from before the body lets NoteNodeCut relate the depth reached afterwards
    // to this node.
    const long outside = model.Stream().OpenBrackets();
    Node* node = ReadProtoInstance(model, name, role, level);
    model.NoteNodeCut(keyword, name, outside);
    return node;
  }
  // kAny accepts every entry. For example, a Material in a geometry field has role kMaterial,
  // which is not kGeometry, so the result is null.
  if (role != NodeRole::kAny && entry->role != role) return nullptr;
  // Only nesting entries count against the depth. At level kMaxGroupingDepth + 1 a Group is
  // refused, but a Shape at the same level is still read.
  if (entry->nests && level > kMaxGroupingDepth) {
    ReportGroupingDepth(model);
    return nullptr;
  }
  // This limit applies to every table entry, nesting or not; prototype instances have already
  // returned above without reaching it.
  if (model.OpenNodeCount() >= kMaxOpenNodes) {
    model.ReportBudgetOnce(
        kOpenNodesReported,
        "Verschachtelung tiefer als " + std::to_string(kMaxOpenNodes) + " Knoten: Knoten uebersprungen.");
    return nullptr;
  }
  const long outside = model.Stream().OpenBrackets();
  Node* node = entry->read(model, name, level);
  model.NoteNodeCut(entry->keyword, name, outside);
  return node;
}

}  // namespace zov
