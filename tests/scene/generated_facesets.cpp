// ElevationGrid and Extrusion as face sets: the points, faces and texture
// coordinates they generate, and the normals the face set computes for them.
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "scene/ElevationGridNode.h"
#include "scene/ExtrusionNode.h"

namespace zov {
namespace {

using Vec3d = std::array<double, 3>;

// Reads entry index of coord as three floats and widens them to double, so exact comparisons hold
// for values floats represent exactly, such as 0.5.
Vec3d PointAt(const IndexedFaceSetNode& set, std::int32_t index) {
  const float* p = EntryAt(set.coord, index, 3);
  return {p[0], p[1], p[2]};
}

// One record per face of a set's coordIndex, filled by Faces below.
struct Face {
  Vec3d centroid{};
  Vec3d normal{};  // the generated normal of the face's first corner
  int corners = 0;
};

// Walks coordIndex face by face through ForEachFace. The normal is read at range.start, the face's
// first position in coordIndex, so normals are indexed per corner slot, not per point.
std::vector<Face> Faces(const IndexedFaceSetNode& set) {
  std::vector<Face> faces;
  ForEachFace(set.coordIndex, [&](const FaceRange& range) {
    Face f;
    for (std::int32_t k = range.start; k < range.end; ++k) {
      const Vec3d p = PointAt(set, set.coordIndex[k]);
      for (int i = 0; i < 3; ++i) f.centroid[i] += p[i];
      ++f.corners;
    }
    // The centroid is the mean of the corner points; for the grid's first quad 0 3 4 1, (0,0,0),
    // (0,0,0.5), (2,1,0.5) and (2,0,0) average to (1, 0.25, 0.25).
    for (double& c : f.centroid) c /= f.corners;
    const float* n = EntryAt(set.normal, range.start, 3);
    f.normal = {n[0], n[1], n[2]};
    faces.push_back(f);
  });
  return faces;
}

double Dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Point index is z * xDimension + x and lies at (x * xSpacing, height, z * zSpacing): point 4 is x
// 1, z 1 with height 1, giving (2, 1, 0.5). The two by two quads are listed row by row, each as
// (x,z), (x,z+1), (x+1,z+1), (x+1,z).
TEST(ElevationGridTest, QuadsInRowOrderFacingUpWithTheTextureSpanned) {
  ElevationGridNode grid;
  grid.xDimension = 3;
  grid.zDimension = 3;
  grid.xSpacing = 2;
  grid.zSpacing = 0.5f;
  grid.height = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  grid.Generate();
  ASSERT_EQ(grid.coordEntries, 9);
  EXPECT_EQ(PointAt(grid, 4), (Vec3d{2, 1, 0.5}));
  EXPECT_EQ(PointAt(grid, 8), (Vec3d{4, 0, 1}));
  EXPECT_EQ(grid.coordIndex,
            (std::vector<std::int32_t>{0, 3, 4, 1, -1, 1, 4, 5, 2, -1, 3, 6, 7, 4, -1, 4, 7, 8, 5, -1}));
  // The bound 0.3 leaves room for the tilt that the raised middle point gives all four quads.
  for (const Face& f : Faces(grid)) EXPECT_GT(f.normal[1], 0.3) << "every quad faces up";
  ASSERT_TRUE(grid.hasTexCoord);
  // Texture coordinates span 0 to 1 across the grid: point 8, the far corner, gets (1, 1), and
  // point 1, one of two steps along x, gets s = 0.5.
  EXPECT_FLOAT_EQ(EntryAt(grid.texCoord, 8, 2)[0], 1.0f);
  EXPECT_FLOAT_EQ(EntryAt(grid.texCoord, 8, 2)[1], 1.0f);
  EXPECT_FLOAT_EQ(EntryAt(grid.texCoord, 1, 2)[0], 0.5f);
}

class ElevationGridLogTest : public TempDirTest {};

// Seven heights with xDimension 3 fill two whole rows and one point of a third, so only the quads
// between rows 0 and 1 are made: two across the two x steps. The fault is written to the log.
TEST_F(ElevationGridLogTest, TooFewHeightsKeepTheFilledRows) {
  ElevationGridNode grid;
  grid.xDimension = 3;
  grid.zDimension = 100000;
  grid.height = {0, 0, 0, 1, 1, 1, 2};
  grid.Generate();
  EXPECT_EQ(Faces(grid).size(), 2u);
  EXPECT_NE(LogText().find("zu wenige Hoehenwerte"), std::string::npos);

  ElevationGridNode flat;  // one row: no quad, no fault
  flat.xDimension = 4;
  flat.zDimension = 1;
  flat.height = {0, 0, 0, 0};
  flat.Generate();
  EXPECT_FALSE(flat.hasCoordIndex);
}

// The default spine runs from y 0 to y 1 and the default cross-section is a square, giving four
// sides and two caps. Subtracting the box centre (0, 0.5, 0) from each centroid gives the outward
// direction, and a normalised dot of 1 means the normal is that unit direction.
TEST(ExtrusionTest, DefaultBoxHasOutwardSidesAndCaps) {
  ExtrusionNode box;
  box.Generate();
  const std::vector<Face> faces = Faces(box);
  ASSERT_EQ(faces.size(), 6u);
  for (const Face& f : faces) {
    const Vec3d out{f.centroid[0], f.centroid[1] - 0.5, f.centroid[2]};
    EXPECT_NEAR(Dot(f.normal, out) / std::sqrt(Dot(out, out)), 1.0, 1e-5);
  }
  // The sides come first, then the begin cap and the end cap.
  EXPECT_EQ(faces[4].corners, 4) << "the closing point of the cross-section is not repeated in a cap";
  EXPECT_NEAR(faces[4].normal[1], -1.0, 1e-6) << "begin cap";
  EXPECT_NEAR(faces[5].normal[1], 1.0, 1e-6) << "end cap";

  ExtrusionNode open;
  open.beginCap = false;
  open.endCap = false;
  open.Generate();
  EXPECT_EQ(Faces(open).size(), 4u);
}

// Each ring is turned about +Y by 0, half and a full quarter turn, and the last is halved.
TEST(ExtrusionTest, TwistedSpineTurnsEachRingAndKeepsTheCaps) {
  ExtrusionNode twisted;
  twisted.spine = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
  const float quarter = 1.5707963f;
  twisted.orientation = {{0, 1, 0, 0}, {0, 1, 0, quarter / 2}, {0, 1, 0, quarter}};
  twisted.scale = {{1, 1}, {1, 1}, {0.5f, 0.5f}};
  twisted.Generate();
  // The last ring: the first cross-section point (1, 1), halved and turned a
  // quarter about +Y, lies at (0.5, 2, -0.5).
  const Vec3d top = PointAt(twisted, 2 * 5);
  EXPECT_NEAR(top[0], 0.5, 1e-6);
  EXPECT_NEAR(top[1], 2.0, 1e-6);
  EXPECT_NEAR(top[2], -0.5, 1e-6);
  const std::vector<Face> faces = Faces(twisted);
  // Two spine segments times four sides, plus two caps.
  ASSERT_EQ(faces.size(), 2u * 4u + 2u);
  for (std::size_t i = 0; i < 8; ++i) {
    // Only the xz part of the centroid is used: sides must face away from the spine axis, whatever
    // the taper does to their y component.
    const Vec3d out{faces[i].centroid[0], 0, faces[i].centroid[2]};
    EXPECT_GT(Dot(faces[i].normal, out), 0) << "side " << i << " faces outward";
  }
  // The caps still face down and up after the twist.
  EXPECT_LT(faces[8].normal[1], -0.99);
  EXPECT_GT(faces[9].normal[1], 0.99);
}

// Nine points, eight equal steps adding to a quarter turn, on a circle of radius 4 about (4, 0,
// 0): from (0, 0, 0), heading along +Y, to (4, 4, 0).
TEST(ExtrusionTest, CurvedSpineKeepsEachRingAcrossTheSpine) {
  ExtrusionNode bend;
  for (int i = 0; i <= 8; ++i) {
    const float a = 0.19634954f * static_cast<float>(i);  // a quarter circle of radius 4
    bend.spine.push_back({4 - 4 * std::cos(a), 4 * std::sin(a), 0});
  }
  bend.spine.erase(bend.spine.begin(), bend.spine.begin() + 2);  // drop the two defaults
  // A diamond of radius 0.5 closed by repeating its first point: five points per ring, four
  // distinct.
  bend.crossSection = {{0.5f, 0}, {0, -0.5f}, {-0.5f, 0}, {0, 0.5f}, {0.5f, 0}};
  bend.Generate();
  const std::size_t rings = bend.spine.size();
  // Each ring keeps all five points, while each cap adds four, e.g. 9 * 5 + 2 * 4 = 53.
  ASSERT_EQ(bend.coordEntries, static_cast<std::int32_t>(rings * 5 + 2 * 4));
  // Only inner rings have two neighbours to estimate the tangent from. Each ring point must lie in
  // the plane across the tangent, 0.5 from its spine point, so the bend neither skews nor scales a
  // ring.
  for (std::size_t i = 1; i + 1 < rings; ++i) {
    const Vec3f& s = bend.spine[i];
    const Vec3d tangent{bend.spine[i + 1].x - bend.spine[i - 1].x, bend.spine[i + 1].y - bend.spine[i - 1].y,
                        bend.spine[i + 1].z - bend.spine[i - 1].z};
    for (std::size_t j = 0; j < 4; ++j) {
      const Vec3d p = PointAt(bend, static_cast<std::int32_t>(i * 5 + j));
      const Vec3d d{p[0] - s.x, p[1] - s.y, p[2] - s.z};
      EXPECT_NEAR(Dot(d, tangent), 0.0, 1e-5) << "ring " << i << " point " << j;
      EXPECT_NEAR(std::sqrt(Dot(d, d)), 0.5, 1e-5);
    }
  }
  // Side texture coordinates run 0 to 1 along the cross-section and spine.
  ASSERT_TRUE(bend.hasTexCoordIndex);
  // Index rings * 5 - 1 is the closing point of the last ring.
  const float* last = EntryAt(bend.texCoord, static_cast<std::int32_t>(rings * 5 - 1), 2);
  EXPECT_FLOAT_EQ(last[0], 1.0f);
  EXPECT_FLOAT_EQ(last[1], 1.0f);
}

// One spine point makes no segment, so nothing is indexed; three equal points still produce an
// index.
TEST(ExtrusionTest, DegenerateInputDrawsNothing) {
  ExtrusionNode one;
  one.spine = {{0, 0, 0}};
  one.Generate();
  EXPECT_FALSE(one.hasCoordIndex);
  ExtrusionNode still;  // every spine point the same: rings of no extent apart
  still.spine = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  still.Generate();
  EXPECT_TRUE(still.hasCoordIndex);
}

}  // namespace
}  // namespace zov
