// Contents: UTF-8; horizontal lines; vertical columns; the triangles of the
// placed glyphs.
#include "scene/TextLayout.h"

#include <algorithm>

#include "scene/FontLibrary.h"

namespace zov {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Placed {
  const GlyphShape* shape;
  float x, y;              // the glyph's origin
  float scaleX, scaleY;    // ems to units
};

struct Line {
  std::vector<const GlyphShape*> glyphs;
  float natural = 0.0f;  // the length along the line's direction, unscaled
  float scale = 1.0f;    // fitting to length and maxExtent
};

float Valid(float value, float fallback) { return value > 0.0f && value < 1e30f ? value : fallback; }

// Each string's glyphs, within the budget, and the scale that fits it to
// its length (0 or missing: its own) and all of them to maxExtent.
std::vector<Line> FitLines(FontFace& face, const std::vector<std::string>& strings,
                           const std::vector<float>& lengths, float maxExtent, float unit, bool horizontal,
                           std::size_t budget, std::size_t& used, bool& cut) {
  std::vector<Line> lines;
  used = 0;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    Line line;
    for (char32_t code : DecodeUtf8(strings[i])) {
      if (used >= budget) {
        cut = true;
        break;
      }
      const GlyphShape& glyph = face.Glyph(code);
      line.glyphs.push_back(&glyph);
      line.natural += horizontal ? glyph.advance * unit : unit;
      ++used;
    }
    const float wanted = i < lengths.size() ? lengths[i] : 0.0f;
    if (wanted > 0.0f && wanted < 1e30f && line.natural > 0.0f) line.scale = wanted / line.natural;
    lines.push_back(std::move(line));
  }
  float longest = 0.0f;
  for (const Line& line : lines) longest = std::max(longest, line.natural * line.scale);
  if (maxExtent > 0.0f && longest > maxExtent) {
    for (Line& line : lines) line.scale *= maxExtent / longest;
  }
  return lines;
}

// Where along a line of `extent` its start goes for a justification, the
// line running in the positive (`forward`) or negative direction.
float Justified(const std::string& justify, float extent, bool forward) {
  if (justify == "MIDDLE") return -extent / 2.0f;
  if (justify == "END") return forward ? -extent : 0.0f;
  return forward ? 0.0f : -extent;  // BEGIN, FIRST
}

// The shift across the lines for the minor justification: FIRST puts the
// first line's baseline (or axis) at 0, BEGIN the block's first edge, END
// its last edge, MIDDLE its middle.
float MinorShift(const std::string& justify, float firstEdge, float lastEdge) {
  if (justify == "BEGIN") return -firstEdge;
  if (justify == "END") return -lastEdge;
  if (justify == "MIDDLE") return -(firstEdge + lastEdge) / 2.0f;
  return 0.0f;
}

void LayOutRows(FontFace& face, std::vector<Line>& lines, const TextStyle& style, float unit,
                std::vector<Placed>& placed, float origin[2]) {
  const float step = unit * Valid(style.spacing, 0.0f) * (style.topToBottom ? -1.0f : 1.0f);
  const float top = face.Ascent() * unit, bottom = face.Descent() * unit;
  const float last = step * static_cast<float>(lines.empty() ? 0 : lines.size() - 1);
  const float firstEdge = style.topToBottom ? top : bottom;
  const float lastEdge = last + (style.topToBottom ? bottom : top);
  const float dy = MinorShift(style.minorJustify, firstEdge, lastEdge);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    const float extent = line.natural * line.scale;
    const float start = Justified(style.majorJustify, extent, style.leftToRight);
    const float y = step * static_cast<float>(i) + dy;
    if (i == 0) {
      origin[0] = style.leftToRight ? start : start + extent;
      origin[1] = y;
    }
    float pen = 0.0f;
    for (const GlyphShape* glyph : line.glyphs) {
      const float advance = glyph->advance * unit * line.scale;
      const float x = style.leftToRight ? start + pen : start + extent - pen - advance;
      placed.push_back({glyph, x, y, unit * line.scale, unit});
      pen += advance;
    }
  }
}

// Vertical text: each string a column, glyphs one unit apart down (or up),
// columns `spacing` units apart to the right (or left).
void LayOutColumns(FontFace& face, std::vector<Line>& lines, const TextStyle& style, float unit,
                   std::vector<Placed>& placed, float origin[2]) {
  const float step = unit * Valid(style.spacing, 0.0f) * (style.leftToRight ? 1.0f : -1.0f);
  const float last = step * static_cast<float>(lines.empty() ? 0 : lines.size() - 1);
  const float dx = MinorShift(style.minorJustify, style.leftToRight ? 0.0f : unit,
                              last + (style.leftToRight ? unit : 0.0f));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    const float extent = line.natural * line.scale;
    // Along y the line runs down when topToBottom: its start is its top.
    const float start = -Justified(style.majorJustify, extent, style.topToBottom);
    const float x = step * static_cast<float>(i) + dx - (style.leftToRight ? 0.0f : unit);
    if (i == 0) {
      origin[0] = x;
      origin[1] = start;
    }
    const float cell = unit * line.scale;
    for (std::size_t k = 0; k < line.glyphs.size(); ++k) {
      const float along = cell * static_cast<float>(k);
      const float y = style.topToBottom ? start - along - face.Ascent() * cell : start - extent + along - face.Descent() * cell;
      placed.push_back({line.glyphs[k], x, y, unit, cell});
    }
  }
}

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string codes;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    int more = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      more = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3;
      code = lead & 0x07;
    } else {
      codes.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k <= static_cast<std::size_t>(more) && i + k < size && (bytes[i + k] & 0xC0) == 0x80; ++k) {
      code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    if (k <= static_cast<std::size_t>(more) || code > 0x10FFFF) {
      codes.push_back(kReplacement);
      i += k;
      continue;
    }
    codes.push_back(code);
    i += k;
  }
  return codes;
}

TextMesh LayOutText(FontFace& face, const std::vector<std::string>& strings, const std::vector<float>& lengths,
                    float maxExtent, const TextStyle& style, std::size_t glyphBudget) {
  TextMesh mesh;
  const float unit = Valid(style.size, 1.0f);
  std::vector<Line> lines =
      FitLines(face, strings, lengths, maxExtent, unit, style.horizontal, glyphBudget, mesh.glyphs, mesh.cut);
  std::vector<Placed> placed;
  float origin[2] = {0.0f, 0.0f};
  if (style.horizontal) {
    LayOutRows(face, lines, style, unit, placed, origin);
  } else {
    LayOutColumns(face, lines, style, unit, placed, origin);
  }
  for (const Placed& glyph : placed) {
    const std::vector<float>& corners = glyph.shape->triangles;
    for (std::size_t i = 0; i + 1 < corners.size(); i += 2) {
      const float x = glyph.x + corners[i] * glyph.scaleX;
      const float y = glyph.y + corners[i + 1] * glyph.scaleY;
      if (mesh.corners.empty()) {
        mesh.low[0] = mesh.high[0] = x;
        mesh.low[1] = mesh.high[1] = y;
      }
      mesh.low[0] = std::min(mesh.low[0], x);
      mesh.low[1] = std::min(mesh.low[1], y);
      mesh.high[0] = std::max(mesh.high[0], x);
      mesh.high[1] = std::max(mesh.high[1], y);
      mesh.corners.insert(mesh.corners.end(), {x, y, (x - origin[0]) / unit, (y - origin[1]) / unit});
    }
  }
  return mesh;
}

}  // namespace zov
