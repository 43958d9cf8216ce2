// Whether a face's outline crosses itself too often for the GLU
// tessellator, whose time grows far faster than the crossings (a star of
// 3,000 corners took minutes). The edges, laid into the face's plane, are
// put in a grid of about as many cells as corners, and only edges sharing a
// cell are compared; the grid's entries and the comparisons are bounded too,
// and a face past a bound counts as crossing too often.
#pragma once

#include <cstdint>
#include <vector>

namespace zov {

// Crossings of a face's edges with each other that the tessellator is asked
// to resolve; a face with more is drawn as a fan of its corners, as if it
// were convex, with a log line.
constexpr int kMaxTessellatedCrossings = 256;
// Faces with fewer corners go to the tessellator unchecked: their cost is
// small however they cross.
constexpr std::int32_t kCheckedFaceCorners = 64;

// `corners` are the face's coordinate indices into `coord` (x, y, z per
// point, all finite).
bool CrossesItselfTooOften(const float* coord, const std::int32_t* corners, std::int32_t count);

}  // namespace zov
