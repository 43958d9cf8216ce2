// Field values the readers of the VRML97 node groups share: number lists
// (MFFloat, MFVec2f, MFVec3f, MFRotation), single numbers and vectors, and
// quoted texts.
#pragma once

#include <string>
#include <vector>

#include "scene/Vec3f.h"

namespace zov {

class Model;

// The numbers of a list value "[ ... ]" in the order given, read leniently:
// brackets and commas may stand alone or be glued to numbers, tokens that
// are not numbers and comments are passed over, "]" ends the list. A value
// without brackets is one entry of `width` numbers.
std::vector<float> ReadNumberList(Model& model, int width);
// One number (SFFloat); a token that is not a number leaves the value.
void ReadNumberField(Model& model, float& value);
// One integer (SFInt32).
void ReadIntegerField(Model& model, int& value);
// Three numbers (SFVec3f, SFColor).
Vec3f ReadVectorField(Model& model);
// TRUE or FALSE (SFBool): any token other than those leaves the value.
void ReadBoolField(Model& model, bool& value);
// A quoted text (SFString), which may span several tokens; the quotes are
// removed, \" and \\ are taken literally. A value without quotes is its one
// token.
std::string ReadTextField(Model& model);
// The quoted texts of a list value (MFString): "[ "a" "b c" ]" or one text
// without brackets.
std::vector<std::string> ReadTextList(Model& model);
// Passes over a node value (SFNode: NULL, USE name, or [DEF name] Keyword
// { ... }) so that nothing in it is read as a field of the enclosing node.
void SkipNodeField(Model& model);

}  // namespace zov
