// A VRML 1.0 file as read: its nodes with their field values and children,
// before the traversal turns them into the scene graph (Vrml1Builder.h).
//
// VRML 1.0 draws by traversal state: a Material or a Translation changes
// what every later shape in its Separator looks like, and a USE draws the
// named node again under whatever state holds at the USE. The file is
// therefore read whole into this tree first (a USE is an edge to the node
// it names, so shared parts are stored once) and traversed afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// The node types of VRML 1.0 (and the Inventor nodes that exporters write
// beside them and that the builder understands).
enum class Vrml1Type : std::uint8_t {
  kUnknown,
  // Grouping.
  kSeparator,
  kGroup,
  kTransformSeparator,
  kSwitch,
  kLod,
  kWwwAnchor,
  kWwwInline,
  // Transforms.
  kTransform,
  kTranslation,
  kRotation,
  kScale,
  kMatrixTransform,
  // Properties.
  kMaterial,
  kMaterialBinding,
  kNormal,
  kNormalBinding,
  kCoordinate3,
  kTextureCoordinate2,
  kTexture2,
  kTexture2Transform,
  kShapeHints,
  kFontStyle,
  // Shapes.
  kCube,
  kCone,
  kCylinder,
  kSphere,
  kIndexedFaceSet,
  kIndexedLineSet,
  kPointSet,
  kAsciiText,
  // Lights and cameras.
  kDirectionalLight,
  kPointLight,
  kSpotLight,
  kPerspectiveCamera,
  kOrthographicCamera,
  kInfo,
};

// The field types of VRML 1.0.
enum class Vrml1FieldType : std::uint8_t {
  kSFBitMask,
  kSFBool,
  kSFColor,
  kSFEnum,
  kSFFloat,
  kSFImage,
  kSFLong,
  kSFMatrix,
  kSFRotation,
  kSFString,
  kSFVec2f,
  kSFVec3f,
  kMFColor,
  kMFFloat,
  kMFLong,
  kMFString,
  kMFVec2f,
  kMFVec3f,
};

// One field value as read. Numbers of every numeric type but the longs go
// to `numbers`; SFLong, MFLong and SFImage (width, height, components, then
// the pixels) to `longs`; enum words, the parts of a bit mask, booleans
// ("TRUE", "FALSE") and strings to `words`.
struct Vrml1Value {
  std::vector<float> numbers;
  std::vector<std::int32_t> longs;
  std::vector<std::string> words;
};

struct Vrml1Field {
  std::string name;
  Vrml1Value value;
};

struct Vrml1Node {
  Vrml1Type type = Vrml1Type::kUnknown;
  std::string typeName;
  std::vector<Vrml1Field> fields;
  std::vector<Vrml1Node*> children;  // owned by the tree
  // Places the node stands in: 1 where it is written, one more per USE.
  int places = 1;

  // The value of a field the file gave, or null.
  const Vrml1Value* Field(std::string_view name) const;
  // The first number of a field, or `fallback` when the file gave none.
  float Number(std::string_view name, float fallback) const;
  // The first word of a field (an enum), or `fallback`.
  std::string_view Word(std::string_view name, std::string_view fallback) const;
  // Whether a bit mask field has the part `bit` (or "ALL"); `fallback`
  // when the file gave no value.
  bool HasBit(std::string_view name, std::string_view bit, bool fallback) const;
};

class Vrml1Tree {
 public:
  Vrml1Node* MakeNode();
  // The nodes at the top of the file, in order.
  std::vector<Vrml1Node*> roots;

 private:
  std::vector<std::unique_ptr<Vrml1Node>> nodes;
};

}  // namespace zov
