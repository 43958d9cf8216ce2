/*
 * Holds the fixed table of VRML 1.0 node kinds the reader knows. Each entry has its keyword, its
 * Vrml1Type, a flag set for the nodes listed under Grouping except WWWInline, and its fields with
 * their types. The table is built once, on first use, and never changes afterwards, so the entry
 * and field pointers the lookups return stay valid for the rest of the program. Nodes are found by
 * keyword through a hash map or by type through a scan, and field types are found by their type
 * name.
 */
#include "reader/Vrml1NodeTable.h"

#include <unordered_map>

namespace zov {

namespace {

using T = Vrml1FieldType;

// The table is a function-local static, not a namespace-scope one, so it is built on the first
// call whatever the order of static initialisation, and C++11 makes that first build thread-safe.
const std::vector<Vrml1NodeEntry>& Entries() {
  // Each keyword and each Vrml1Type appears in one entry only. If a keyword appeared twice,
  // FindVrml1Node would never find the later entry, since emplace keeps the first.
  static const std::vector<Vrml1NodeEntry> entries = {
      // Grouping.
      {"Separator", Vrml1Type::kSeparator, true, {{"renderCulling", T::kSFEnum}}},
      {"Group", Vrml1Type::kGroup, true, {}},
      {"TransformSeparator", Vrml1Type::kTransformSeparator, true, {}},
      {"Switch", Vrml1Type::kSwitch, true, {{"whichChild", T::kSFLong}}},
      {"LOD", Vrml1Type::kLod, true, {{"range", T::kMFFloat}, {"center", T::kSFVec3f}}},
      {"WWWAnchor",
       Vrml1Type::kWwwAnchor,
       true,
       {{"name", T::kSFString}, {"description", T::kSFString}, {"map", T::kSFEnum}}},
      {"WWWInline",
       Vrml1Type::kWwwInline,
       false,
       {{"name", T::kSFString}, {"bboxSize", T::kSFVec3f}, {"bboxCenter", T::kSFVec3f}}},
      // Transforms.
      {"Transform",
       Vrml1Type::kTransform,
       false,
       {{"translation", T::kSFVec3f},
        {"rotation", T::kSFRotation},
        {"scaleFactor", T::kSFVec3f},
        {"scaleOrientation", T::kSFRotation},
        {"center", T::kSFVec3f}}},
      {"Translation", Vrml1Type::kTranslation, false, {{"translation", T::kSFVec3f}}},
      {"Rotation", Vrml1Type::kRotation, false, {{"rotation", T::kSFRotation}}},
      {"Scale", Vrml1Type::kScale, false, {{"scaleFactor", T::kSFVec3f}}},
      {"MatrixTransform", Vrml1Type::kMatrixTransform, false, {{"matrix", T::kSFMatrix}}},
      // Properties.
      {"Material",
       Vrml1Type::kMaterial,
       false,
       {{"ambientColor", T::kMFColor},
        {"diffuseColor", T::kMFColor},
        {"specularColor", T::kMFColor},
        {"emissiveColor", T::kMFColor},
        {"shininess", T::kMFFloat},
        {"transparency", T::kMFFloat}}},
      {"MaterialBinding", Vrml1Type::kMaterialBinding, false, {{"value", T::kSFEnum}}},
      {"Normal", Vrml1Type::kNormal, false, {{"vector", T::kMFVec3f}}},
      {"NormalBinding", Vrml1Type::kNormalBinding, false, {{"value", T::kSFEnum}}},
      {"Coordinate3", Vrml1Type::kCoordinate3, false, {{"point", T::kMFVec3f}}},
      {"TextureCoordinate2", Vrml1Type::kTextureCoordinate2, false, {{"point", T::kMFVec2f}}},
      {"Texture2",
       Vrml1Type::kTexture2,
       false,
       {{"filename", T::kSFString}, {"image", T::kSFImage}, {"wrapS", T::kSFEnum}, {"wrapT", T::kSFEnum}}},
      {"Texture2Transform",
       Vrml1Type::kTexture2Transform,
       false,
       {{"translation", T::kSFVec2f},
        {"rotation", T::kSFFloat},
        {"scaleFactor", T::kSFVec2f},
        {"center", T::kSFVec2f}}},
      {"ShapeHints",
       Vrml1Type::kShapeHints,
       false,
       {{"vertexOrdering", T::kSFEnum},
        {"shapeType", T::kSFEnum},
        {"faceType", T::kSFEnum},
        {"creaseAngle", T::kSFFloat}}},
      {"FontStyle",
       Vrml1Type::kFontStyle,
       false,
       {{"size", T::kSFFloat}, {"family", T::kSFEnum}, {"style", T::kSFBitMask}}},
      // Shapes.
      {"Cube", Vrml1Type::kCube, false, {{"width", T::kSFFloat}, {"height", T::kSFFloat}, {"depth", T::kSFFloat}}},
      {"Cone",
       Vrml1Type::kCone,
       false,
       {{"parts", T::kSFBitMask}, {"bottomRadius", T::kSFFloat}, {"height", T::kSFFloat}}},
      {"Cylinder",
       Vrml1Type::kCylinder,
       false,
       {{"parts", T::kSFBitMask}, {"radius", T::kSFFloat}, {"height", T::kSFFloat}}},
      {"Sphere", Vrml1Type::kSphere, false, {{"radius", T::kSFFloat}}},
      {"IndexedFaceSet",
       Vrml1Type::kIndexedFaceSet,
       false,
       {{"coordIndex", T::kMFLong},
        {"materialIndex", T::kMFLong},
        {"normalIndex", T::kMFLong},
        {"textureCoordIndex", T::kMFLong}}},
      {"IndexedLineSet",
       Vrml1Type::kIndexedLineSet,
       false,
       {{"coordIndex", T::kMFLong},
        {"materialIndex", T::kMFLong},
        {"normalIndex", T::kMFLong},
        {"textureCoordIndex", T::kMFLong}}},
      {"PointSet", Vrml1Type::kPointSet, false, {{"startIndex", T::kSFLong}, {"numPoints", T::kSFLong}}},
      {"AsciiText",
       Vrml1Type::kAsciiText,
       false,
       {{"string", T::kMFString}, {"spacing", T::kSFFloat}, {"justification", T::kSFEnum}, {"width", T::kMFFloat}}},
      // Lights, cameras, Info.
      {"DirectionalLight",
       Vrml1Type::kDirectionalLight,
       false,
       {{"on", T::kSFBool}, {"intensity", T::kSFFloat}, {"color", T::kSFColor}, {"direction", T::kSFVec3f}}},
      {"PointLight",
       Vrml1Type::kPointLight,
       false,
       {{"on", T::kSFBool}, {"intensity", T::kSFFloat}, {"color", T::kSFColor}, {"location", T::kSFVec3f}}},
      {"SpotLight",
       Vrml1Type::kSpotLight,
       false,
       {{"on", T::kSFBool},
        {"intensity", T::kSFFloat},
        {"color", T::kSFColor},
        {"location", T::kSFVec3f},
        {"direction", T::kSFVec3f},
        {"dropOffRate", T::kSFFloat},
        {"cutOffAngle", T::kSFFloat}}},
      {"PerspectiveCamera",
       Vrml1Type::kPerspectiveCamera,
       false,
       {{"position", T::kSFVec3f},
        {"orientation", T::kSFRotation},
        {"focalDistance", T::kSFFloat},
        {"heightAngle", T::kSFFloat}}},
      {"OrthographicCamera",
       Vrml1Type::kOrthographicCamera,
       false,
       {{"position", T::kSFVec3f},
        {"orientation", T::kSFRotation},
        {"focalDistance", T::kSFFloat},
        {"height", T::kSFFloat}}},
      {"Info", Vrml1Type::kInfo, false, {{"string", T::kSFString}}},
  };
  return entries;
}

}  // namespace

// Scans the entry's fields in table order and returns the first whose name matches exactly, case
// included. It returns null when the node has no such field, as Field("radius") does on the Cube
// entry.
const Vrml1FieldEntry* Vrml1NodeEntry::Field(std::string_view name) const {
  for (const Vrml1FieldEntry& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

const Vrml1NodeEntry* FindVrml1Node(std::string_view keyword) {
  // Built once from Entries(). Its string_view keys point at the entries' keywords, which live as
  // long as the static table does.
  static const auto table = [] {
    std::unordered_map<std::string_view, const Vrml1NodeEntry*> map;
    for (const Vrml1NodeEntry& entry : Entries()) map.emplace(entry.keyword, &entry);
    return map;
  }();
  // The match is exact and case-sensitive: "Separator" finds its entry, while "separator" gives
  // null, as does any keyword not in the table.
  const auto found = table.find(keyword);
  return found == table.end() ? nullptr : found->second;
}

// Scans the 36 entries in order and returns the one with this type, or null for a type that has no
// entry in the table.
const Vrml1NodeEntry* Vrml1NodeOf(Vrml1Type type) {
  for (const Vrml1NodeEntry& entry : Entries()) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

// Maps a field type name as written in a file to its Vrml1FieldType. On a match it writes `type`
// and returns true; otherwise it returns false and leaves `type` as it was, so callers must check
// the result before reading it.
bool FindVrml1FieldType(std::string_view name, Vrml1FieldType& type) {
  // Twenty names map to eighteen types. SFInt32 and MFInt32 read as SFLong and MFLong, so a field
  // declared with either spelling is read the same way.
  static const std::unordered_map<std::string_view, Vrml1FieldType> types = {
      {"SFBitMask", T::kSFBitMask}, {"SFBool", T::kSFBool},       {"SFColor", T::kSFColor},
      {"SFEnum", T::kSFEnum},       {"SFFloat", T::kSFFloat},     {"SFImage", T::kSFImage},
      {"SFLong", T::kSFLong},       {"SFMatrix", T::kSFMatrix},   {"SFRotation", T::kSFRotation},
      {"SFString", T::kSFString},   {"SFVec2f", T::kSFVec2f},     {"SFVec3f", T::kSFVec3f},
      {"MFColor", T::kMFColor},     {"MFFloat", T::kMFFloat},     {"MFLong", T::kMFLong},
      {"MFString", T::kMFString},   {"MFVec2f", T::kMFVec2f},     {"MFVec3f", T::kMFVec3f},
      // Names some extension descriptions use.
      {"SFInt32", T::kSFLong},      {"MFInt32", T::kMFLong},
  };
  const auto found = types.find(name);
  if (found == types.end()) return false;
  type = found->second;
  return true;
}

}  // namespace zov
