/*
 * Turns the grid fields into points, per-point texture coordinates and one quad per cell, and
 * hands them to the face set, which Prepare then readies.
 */
#include "scene/ElevationGridNode.h"

#include "support/MessageLog.h"

namespace zov {

void ElevationGridNode::Generate() {
  // Counts are widened to long long so columns * rows cannot overflow int; fewer than two points
  // in either direction makes no cell, and nothing is generated.
  const long long given = static_cast<long long>(height.size());
  long long columns = xDimension;
  long long rows = zDimension;
  if (columns < 2 || rows < 2) return;
  if (columns * rows > given) {
    // Only whole rows are kept: 3 columns and 7 heights give 2 rows, and the last height is
    // ignored.
    rows = given / columns;
    LogLine("ElevationGrid: zu wenige Hoehenwerte; nur die gefuellten Zeilen werden gezeichnet.");
    if (rows < 2) return;
  }
  std::vector<float> coords;
  std::vector<float> tex;
  coords.reserve(static_cast<std::size_t>(3 * columns * rows));
  tex.reserve(static_cast<std::size_t>(2 * columns * rows));
  for (long long z = 0; z < rows; ++z) {
    for (long long x = 0; x < columns; ++x) {
      coords.push_back(static_cast<float>(x) * xSpacing);
      coords.push_back(height[static_cast<std::size_t>(x + z * columns)]);
      coords.push_back(static_cast<float>(z) * zSpacing);
      // Dividing by rows - 1 of the kept rows makes the texture span exactly the rows drawn.
      tex.push_back(static_cast<float>(x) / static_cast<float>(columns - 1));
      tex.push_back(static_cast<float>(z) / static_cast<float>(rows - 1));
    }
  }
  // Quad (x, z) in row order; wound counter-clockwise seen from above (+Y).
  std::vector<std::int32_t> faces;
  faces.reserve(static_cast<std::size_t>(5 * (columns - 1) * (rows - 1)));
  for (long long z = 0; z + 1 < rows; ++z) {
    for (long long x = 0; x + 1 < columns; ++x) {
      const auto at = [&](long long cx, long long cz) {
        return static_cast<std::int32_t>(cx + cz * columns);
      };
      // For 3 columns, cell (0, 0) gives 0, 3, 4, 1, -1.
      faces.insert(faces.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z), -1});
    }
  }
  UsePoints(std::move(coords), std::move(faces));
  UseDefaultTexCoords(std::move(tex), {});
  Prepare();
}

}  // namespace zov
