// A glyph as flat geometry: its outline (straight lines and flattened
// curves) filled by the GLU tessellator, in units of the em, with the
// distance to the next glyph's origin.
#pragma once

#include <vector>

namespace zov {

struct GlyphShape {
  float advance = 0.0f;           // along x, in ems
  std::vector<float> triangles;   // x, y pairs, three corners a triangle, counter-clockwise
};

// Fills a shape from contours: each a closed polyline of x, y pairs. With
// `evenOdd` the even-odd rule decides what is inside, otherwise the nonzero
// winding rule. A shape the tessellator cannot fill stays empty.
void FillGlyph(const std::vector<std::vector<double>>& contours, bool evenOdd, GlyphShape& shape);

}  // namespace zov
