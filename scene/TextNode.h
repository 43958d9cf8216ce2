// VRML Text: strings set in a font (scene/TextLayout.h) as flat geometry in
// the z = 0 plane, seen and lit from both sides, coloured and textured like
// a face set.
#pragma once

#include <string>
#include <vector>

#include "scene/GeometryNode.h"
#include "scene/TextLayout.h"

namespace zov {

class TextNode : public GeometryNode {
 public:
  TextNode() { type = kTextType; }
  void Draw() override;

  // Sets the strings with the font style's face (or the defaults), at most
  // `glyphBudget` glyphs. Returns the glyphs set.
  std::size_t Prepare(std::size_t glyphBudget);
  std::size_t TriangleCount() const { return mesh.TriangleCount(); }
  const TextMesh& Mesh() const { return mesh; }

  std::vector<std::string> strings;
  std::vector<float> length;
  float maxExtent = 0.0f;
  Node* fontStyle = nullptr;  // a FontStyle, or null for the defaults

 private:
  TextMesh mesh;
};

}  // namespace zov
