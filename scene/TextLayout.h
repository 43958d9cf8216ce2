// Setting a Text: its strings laid out as the FontStyle says (size, spacing,
// direction, justification), each string fitted to its length and the whole
// to maxExtent, as flat triangles in the z = 0 plane with the texture
// coordinates VRML97 gives text: the origin at the first string's origin,
// one unit of the texture per `size`, s to the right and t up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zov {

class FontFace;

struct TextStyle {
  float size = 1.0f;
  float spacing = 1.0f;
  std::string majorJustify = "BEGIN";
  std::string minorJustify = "FIRST";
  bool horizontal = true;
  bool leftToRight = true;
  bool topToBottom = true;
};

struct TextMesh {
  // Per corner: x, y, s, t; three corners a triangle, counter-clockwise.
  std::vector<float> corners;
  std::size_t glyphs = 0;
  bool cut = false;  // the glyph budget left characters out
  // The rectangle the triangles cover (empty when there are none).
  float low[2] = {0.0f, 0.0f};
  float high[2] = {0.0f, 0.0f};
  std::size_t TriangleCount() const { return corners.size() / 12; }
};

// The code points of a UTF-8 text; a byte that starts no valid sequence
// stands for U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

// Lays the strings out with the face. At most `glyphBudget` glyphs are set;
// the mesh's `glyphs` says how many were.
TextMesh LayOutText(FontFace& face, const std::vector<std::string>& strings, const std::vector<float>& lengths,
                    float maxExtent, const TextStyle& style, std::size_t glyphBudget);

}  // namespace zov
