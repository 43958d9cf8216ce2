// What the XML encoding of X3D leaves out and the classic encoding needs:
// the type of each field a node takes as an attribute (to write the value
// with brackets, quotes or as TRUE/FALSE) and the field a child element goes
// into when it names no containerField.
#pragma once

#include <string_view>

namespace zov {

// The field types of X3D, as far as the classic text tells them apart.
enum class X3dFieldKind : unsigned char {
  kUnknown,
  kBool,     // SFBool
  kNumbers,  // SFInt32, SFFloat, SFDouble, SFTime, vectors, colours, rotations, matrices, SFImage
  kList,     // MFBool, MFInt32, MFFloat, ... : the numbers (or words) in brackets
  kString,   // SFString
  kStrings,  // MFString
  kNode,     // SFNode
  kNodes,    // MFNode
};

// The kind of a type name ("SFVec3f", "MFString", ...); kUnknown for others.
X3dFieldKind X3dKindOfType(std::string_view type);

// The kind of field `field` of node type `node`; kUnknown when either is
// not in the table.
X3dFieldKind X3dFieldKindOf(std::string_view node, std::string_view field);

// The field a child element of type `node` goes into by default
// ("children" for node types the table does not know).
std::string_view X3dDefaultContainer(std::string_view node);

// Whether the table knows the node type.
bool IsKnownX3dNode(std::string_view node);

}  // namespace zov
