// Preparation of a face set: drawing modes, default index lists and the
// generated normals (winding, non-convex faces, crease smoothing by the
// crease rule and by the older rule "#zov:OldGeometry" keeps).
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/IndexedLineSetNode.h"
#include "scene/VertexDataNode.h"
#include "scene/crease_reference.h"

namespace zov {
namespace {

struct Set {
  VertexDataNode coords;
  IndexedFaceSetNode node;
  Set(const std::vector<float>& points, const std::vector<std::int32_t>& index) {
    coords.SetValues(points.data(), static_cast<std::int32_t>(points.size()));
    node.SetCoord(coords);
    node.SetCoordIndex(index.data(), static_cast<std::int32_t>(index.size()));
  }
  std::vector<float> Normal(int k) const { return {node.normal[3 * k], node.normal[3 * k + 1], node.normal[3 * k + 2]}; }
  std::vector<float> Normals() const {
    return std::vector<float>(node.normal, node.normal + 3 * node.coordIndex.size());
  }
};

using V = std::vector<float>;
const V kSquare{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};

TEST(FaceSetNormals, SquareNormalsFaceTheViewerOrAwayByWinding) {
  for (bool ccw : {true, false}) {
    Set s(kSquare, {0, 1, 2, 3, -1});
    s.node.ccw = ccw;
    s.node.Prepare();
    ASSERT_TRUE(s.node.normalsGenerated);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.Normal(k), (V{0, 0, ccw ? 1.0f : -1.0f}));
  }
}

TEST(FaceSetNormals, UnterminatedTriangleGetsItsNormalsAndShortFacesGetZero) {
  Set s(kSquare, {0, 1, -1, 2, -1, 0, 1, 2});
  s.node.Prepare();
  for (int k : {0, 1, 2, 3, 4}) EXPECT_EQ(s.Normal(k), (V{0, 0, 0})) << k;  // terminators are zero too
  for (int k : {5, 6, 7}) EXPECT_EQ(s.Normal(k), (V{0, 0, 1})) << k;
}

// An L-shaped hexagon whose corner 3 is reflex: its corner triangle is wound
// the other way, until the non-convex correction turns it to the face.
TEST(FaceSetNormals, ReflexCornerIsTurnedOnlyForNonConvexFaces) {
  const V l{0, 0, 0, 2, 0, 0, 2, 1, 0, 1, 1, 0, 1, 2, 0, 0, 2, 0};
  for (bool convex : {true, false}) {
    Set s(l, {0, 1, 2, 3, 4, 5, -1});
    s.node.convex = convex;
    s.node.Prepare();
    for (int k = 0; k < 6; ++k) {
      const float expected = (k == 3 && convex) ? -1.0f : 1.0f;
      EXPECT_EQ(s.Normal(k), (V{0, 0, expected})) << "corner " << k << " convex " << convex;
    }
  }
}

// Two faces folded at 90 degrees along the edge of points 1 and 2.
const V kFold{0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, -1, 1, 1, -1};
const std::vector<std::int32_t> kFoldIndex{0, 1, 2, -1, 1, 3, 4, 2, -1};

TEST(FaceSetNormals, CreaseAngleDecidesWhatIsSmoothed) {
  Set flat(kFold, kFoldIndex);
  flat.node.Prepare();
  EXPECT_EQ(flat.Normal(1), (V{0, 0, 1}));
  EXPECT_EQ(flat.Normal(4), (V{1, 0, 0}));

  // Past pi every test passes: the shared corners all end on the average.
  Set wide(kFold, kFoldIndex);
  wide.node.creaseAngle = 3.2f;
  wide.node.Prepare();
  const float h = static_cast<float>(1.0 / std::sqrt(2.0));
  for (int k : {1, 2, 4, 7}) EXPECT_EQ(wide.Normal(k), (V{h, 0, h})) << k;
  EXPECT_EQ(wide.Normal(0), (V{0, 0, 1}));  // a corner of one face only

  // A negative angle passes no test.
  Set negative(kFold, kFoldIndex);
  negative.node.creaseAngle = -1.0f;
  negative.node.Prepare();
  EXPECT_EQ(negative.Normals(), flat.Normals());
}

// The crease rule smooths two faces whose normals lie at most the crease
// angle apart: the fold's right angle is smoothed at pi/2, not below.
TEST(FaceSetNormals, CreaseRuleSmoothsFacesAtMostTheAngleApart) {
  const float h = static_cast<float>(1.0 / std::sqrt(2.0));
  for (const float angle : {1.5f, 1.5707964f}) {
    Set s(kFold, kFoldIndex);
    s.node.creaseAngle = angle;
    s.node.Prepare();
    const bool smoothed = angle > 1.5f;
    EXPECT_EQ(s.Normal(1), (smoothed ? V{h, 0, h} : V{0, 0, 1})) << angle;
    EXPECT_EQ(s.Normal(4), (smoothed ? V{h, 0, h} : V{1, 0, 0})) << angle;
  }
}

// Random triangles given in two orders: each corner gets the same normal
// whatever the order of the faces.
TEST(FaceSetNormals, CreaseRuleDoesNotDependOnTheOrderOfTheFaces) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  V values;
  for (int i = 0; i < 3 * 12; ++i) values.push_back(coordinate(random));
  std::vector<std::vector<std::int32_t>> faces;
  for (int f = 0; f < 40; ++f) {
    faces.push_back({static_cast<std::int32_t>(random() % 12), static_cast<std::int32_t>(random() % 12),
                     static_cast<std::int32_t>(random() % 12)});
  }
  const auto index = [&](bool reversed) {
    std::vector<std::int32_t> list;
    for (int f = 0; f < 40; ++f) {
      const auto& face = faces[reversed ? 39 - f : f];
      list.insert(list.end(), face.begin(), face.end());
      list.push_back(-1);
    }
    return list;
  };
  Set forward(values, index(false));
  Set backward(values, index(true));
  for (Set* s : {&forward, &backward}) {
    s->node.creaseAngle = 0.9f;
    s->node.Prepare();
  }
  for (int f = 0; f < 40; ++f) {
    for (int c = 0; c < 3; ++c) {
      const V a = forward.Normal(4 * f + c), b = backward.Normal(4 * (39 - f) + c);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-6f) << "face " << f << " corner " << c;
    }
  }
}

// A point shared by more corners than kMaxSmoothedCorners is smoothed in
// runs of that many: each corner averages the faces of its own run.
TEST(FaceSetNormals, CreaseRuleSmoothsACrowdedPointInRuns) {
  const int triangles = kMaxSmoothedCorners + 44;
  V points{0, 0, 0};
  for (int i = 0; i <= triangles; ++i) {
    const double a = 3.0 * i / triangles;
    points.insert(points.end(), {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)),
                                 static_cast<float>(0.5 * i / triangles)});
  }
  std::vector<std::int32_t> index;
  for (int i = 0; i < triangles; ++i) index.insert(index.end(), {0, i + 1, i + 2, -1});
  Set flat(points, index);
  flat.node.convex = false;  // one normal per face
  flat.node.Prepare();
  Set smooth(points, index);
  smooth.node.creaseAngle = 3.2f;
  smooth.node.Prepare();
  for (const auto& run : {std::pair<int, int>{0, kMaxSmoothedCorners}, {kMaxSmoothedCorners, triangles}}) {
    double sum[3] = {0, 0, 0};
    for (int t = run.first; t < run.second; ++t) {
      for (int i = 0; i < 3; ++i) sum[i] += flat.Normal(4 * t)[i];
    }
    const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
    for (int t = run.first; t < run.second; ++t) {
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(smooth.Normal(4 * t)[i], sum[i] / length, 1e-5) << "triangle " << t;
      }
    }
  }
}

// Under "#zov:OldGeometry": 60 triangles around a fan centre: one step
// averages only the first 50 occurrences from its start, and later
// occurrences take further steps.
TEST(FaceSetNormals, SmoothingStepAveragesAtMostFiftyOccurrences) {
  V points{0, 0, 0};
  std::vector<std::int32_t> index;
  const int kTriangles = 60;
  for (int i = 0; i <= kTriangles; ++i) {
    const double a = 3.0 * i / kTriangles;  // a bent fan, each triangle tilted differently
    points.insert(points.end(), {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)),
                                 static_cast<float>(0.3 * i / kTriangles)});
  }
  for (int i = 0; i < kTriangles; ++i) index.insert(index.end(), {0, i + 1, i + 2, -1});
  Set flat(points, index);
  flat.node.oldGeometry = true;
  flat.node.Prepare();
  Set smooth(points, index);
  smooth.node.oldGeometry = true;
  smooth.node.creaseAngle = 3.2f;
  smooth.node.Prepare();
  std::vector<float> expected = flat.Normals();
  ReferenceSmoothCreases(index, expected, 3.2f);
  EXPECT_EQ(smooth.Normals(), expected);
  // With no cap the centre would end on the average of all 60 corner normals.
  double sx = 0, sy = 0, sz = 0;
  for (int i = 0; i < kTriangles; ++i) {
    sx += flat.Normal(4 * i)[0];
    sy += flat.Normal(4 * i)[1];
    sz += flat.Normal(4 * i)[2];
  }
  const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
  EXPECT_NE(smooth.Normal(0)[0], static_cast<float>(sx / length));
}

// Under "#zov:OldGeometry", random face sets with shared vertices, random
// winding, convexity and crease angles: the gathered smoothing equals the
// transcription exactly.
TEST(FaceSetNormals, SmoothingMatchesTheTranscriptionOnRandomSets) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  for (int round = 0; round < 200; ++round) {
    const int points = 3 + static_cast<int>(random() % 40);
    V values;
    for (int i = 0; i < 3 * points; ++i) values.push_back(coordinate(random));
    std::vector<std::int32_t> index;
    const int faces = 1 + static_cast<int>(random() % 120);
    for (int f = 0; f < faces; ++f) {
      const int corners = static_cast<int>(random() % 6);  // empty and short faces included
      for (int c = 0; c < corners; ++c) index.push_back(static_cast<std::int32_t>(random() % points));
      if (f + 1 < faces || random() % 2) index.push_back(-1);
    }
    const float angles[] = {0.1f, 0.5f, 1.0f, 1.6f, 3.5f};
    const float angle = angles[random() % 5];
    const bool ccw = random() % 2, convex = random() % 2;
    Set flat(values, index);
    flat.node.ccw = ccw;
    flat.node.convex = convex;
    flat.node.oldGeometry = true;
    flat.node.Prepare();
    Set smooth(values, index);
    smooth.node.oldGeometry = true;
    smooth.node.ccw = ccw;
    smooth.node.convex = convex;
    smooth.node.creaseAngle = angle;
    smooth.node.Prepare();
    std::vector<float> expected = flat.Normals();
    ReferenceSmoothCreases(index, expected, angle);
    const std::vector<float> got = smooth.Normals();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // Bitwise: the same float, signs of zero included.
      ASSERT_EQ(std::signbit(got[i]), std::signbit(expected[i])) << "round " << round << " float " << i;
      ASSERT_EQ(got[i], expected[i]) << "round " << round << " float " << i;
    }
  }
}

// A face that refers to a point the node does not hold gets no normals; the
// others are computed and smoothed as if it were absent.
TEST(FaceSetNormals, FaceWithMissingPointsKeepsZeroNormals) {
  std::vector<std::int32_t> index = kFoldIndex;
  index.insert(index.end(), {2, 1, 7, -1});
  Set s(kFold, index);
  s.node.creaseAngle = 3.2f;
  s.node.Prepare();
  Set reference(kFold, kFoldIndex);
  reference.node.creaseAngle = 3.2f;
  reference.node.Prepare();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s.Normal(k), reference.Normal(k));
  for (int k = 9; k < 13; ++k) EXPECT_EQ(s.Normal(k), (V{0, 0, 0}));
  EXPECT_EQ(s.node.DroppedFaceCount(), 1);
}

TEST(FaceSetPrepare, ModesAndDefaultIndexLists) {
  VertexDataNode colors, texCoords, normals;
  const V c(15, 0.5f), t(12, 0.25f), n(30, 0.0f);
  colors.SetValues(c.data(), 15);
  texCoords.SetValues(t.data(), 12);
  normals.SetValues(n.data(), 30);
  const std::vector<std::int32_t> index{0, 1, 2, -1, 2, 1, 3, -1, 0, 2, 3};

  Set perFace(kSquare, index);
  perFace.node.SetColor(colors);
  perFace.node.colorPerVertex = false;
  perFace.node.normalPerVertex = false;
  perFace.node.Prepare();
  EXPECT_EQ(perFace.node.drawMode, kNormalsPerFace + kColorsPerFace);
  EXPECT_EQ(perFace.node.colorIndex[2], 2);  // the third face takes colour entry 2
  EXPECT_EQ(perFace.node.colorIndexCount, 11);

  Set perCorner(kSquare, index);
  perCorner.node.SetColor(colors);
  perCorner.node.SetTexCoord(texCoords);
  perCorner.node.SetNormal(normals);
  perCorner.node.ccw = false;
  perCorner.node.Prepare();
  EXPECT_EQ(perCorner.node.drawMode, kNormalsPerCorner + kTexCoordsPart + kColorsPerCorner);
  EXPECT_EQ(perCorner.node.colorIndex, index);
  EXPECT_EQ(perCorner.node.texCoordIndex, index);
  EXPECT_EQ(perCorner.node.colorIndexCount, kIndexListCapacity);  // never set
  EXPECT_FALSE(perCorner.node.normalsGenerated);

  IndexedFaceSetNode empty;
  empty.Prepare();
  EXPECT_EQ(empty.drawMode, 0);
  EXPECT_EQ(empty.normal, nullptr);
}

// Only the sums Prepare can produce are face set modes: 0, a colour or
// texture part without normals, and sums of two parts of one kind are not.
TEST(FaceSetModes, OnlyPreparedSumsAreFaceSetModes) {
  const std::set<std::int32_t> prepared{1, 2, 6, 7, 11, 12, 16, 17, 21, 22, 26, 27};
  for (std::int32_t mode = -3; mode <= 45; ++mode) {
    EXPECT_EQ(IsFaceSetMode(mode), prepared.count(mode) == 1) << mode;
  }
}

// Which supplied normal each corner position gets. Two quads over six
// points (the first counter-clockwise seen from +z, the second behind it);
// normal entry i is (i + 1, 0, 0), easy to tell apart. The sets are marked
// clockwise, which flips generated normals (to -z here) but never supplied
// ones.
TEST(FaceSetNormals, SuppliedNormalsAreSelectedByIndexPositionVertexOrFace) {
  const V points{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0, 0, 2, 1, 0};
  const std::vector<std::int32_t> index{0, 1, 2, 3, -1, 1, 4, 5, 2};  // last corner at position 8
  auto entries = [](int count) {
    V values;
    for (int i = 0; i < count; ++i) values.insert(values.end(), {static_cast<float>(i + 1), 0, 0});
    return values;
  };
  const V z{0, 0, -1}, term{0, 0, 0};
  auto x = [](int entry) { return V{static_cast<float>(entry + 1), 0, 0}; };
  struct Case {
    const char* what;
    int normals;
    std::vector<std::int32_t> normalIndex;  // empty: no normalIndex field
    bool perVertex;
    std::vector<V> expected;  // the nine slots; unchecked slots are empty
    int regenerated;
  };
  const std::vector<Case> cases{
      {"one shared normal through normalIndex", 1, {0, 0, 0, 0, -1, 0, 0, 0, 0}, true,
       {x(0), x(0), x(0), x(0), term, x(0), x(0), x(0), x(0)}, 0},
      {"per-face normalIndex", 2, {1, 0}, false, {x(1), {}, {}, {}, term, x(0), {}, {}, {}}, 0},
      {"one normal per point, no normalIndex", 6, {}, true,
       {x(0), x(1), x(2), x(3), term, x(1), x(4), x(5), x(2)}, 0},
      {"one normal per face, no normalIndex", 2, {}, false, {x(0), {}, {}, {}, term, x(1), {}, {}, {}}, 0},
      {"one normal per corner position", 9, {}, true, {x(0), x(1), x(2), x(3), term, x(5), x(6), x(7), x(8)}, 0},
      {"per face by position when there are enough", 9, {}, false, {x(0), {}, {}, {}, term, x(5), {}, {}, {}}, 0},
      {"normalIndex past the data", 2, {0, 0, 0, 0, -1, 0, 5, 0, 0}, true,
       {x(0), x(0), x(0), x(0), term, z, z, z, z}, 1},
      {"normalIndex too short", 2, {1, 1, 1, 1, -1, 1}, true, {x(1), x(1), x(1), x(1), term, z, z, z, z}, 1},
      {"normals per point, too few", 5, {}, true, {x(0), x(1), x(2), x(3), term, z, z, z, z}, 1},
      {"no normals at all", 0, {}, true, {z, z, z, z, term, z, z, z, z}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VertexDataNode normals;
    const V values = entries(c.normals);
    normals.SetValues(values.data(), static_cast<std::int32_t>(values.size()));
    Set s(points, index);
    s.node.SetNormal(normals);
    if (!c.normalIndex.empty()) {
      s.node.SetNormalIndex(c.normalIndex.data(), static_cast<std::int32_t>(c.normalIndex.size()));
    }
    s.node.normalPerVertex = c.perVertex;
    s.node.ccw = false;
    s.node.Prepare();
    for (int k = 0; k < 9; ++k) {
      if (!c.expected[k].empty()) {
        EXPECT_EQ(s.Normal(k), c.expected[k]) << "slot " << k;
      }
    }
    EXPECT_EQ(s.node.RegeneratedNormalFaceCount(), c.regenerated);
    EXPECT_EQ(s.node.DroppedFaceCount(), 0);
  }
}

TEST(LineSetPrepare, ColourModes) {
  VertexDataNode coords, colors;
  coords.SetValues(kSquare.data(), 12);
  colors.SetValues(kSquare.data(), 12);
  const std::vector<std::int32_t> index{0, 1, -1, 2, 3};
  for (bool perVertex : {true, false}) {
    IndexedLineSetNode lines;
    EXPECT_EQ(lines.type, kIndexedLineSetType);
    lines.SetCoord(coords);
    lines.SetColor(colors);
    lines.SetCoordIndex(index.data(), 5);
    lines.colorPerVertex = perVertex;
    lines.Prepare();
    EXPECT_EQ(lines.drawMode, perVertex ? 10 : 20);
    EXPECT_EQ(lines.colorIndex, perVertex ? index : (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(lines.normalsGenerated);
  }
}

TEST(VertexData, HoldsWhatItWasGiven) {
  VertexDataNode node;
  EXPECT_EQ(node.valueCount, kVertexDataCapacity);
  EXPECT_TRUE(node.values.empty());
  node.SetValues(nullptr, 0);
  EXPECT_EQ(node.valueCount, 0);
  const V full(kVertexDataCapacity, 1.0f);
  node.SetValues(full.data(), kVertexDataCapacity);
  EXPECT_EQ(node.values.size(), full.size());
  EXPECT_EQ(node.EntryCount(3), 4000);
  const V seven(7, 2.0f);
  node.SetValues(seven.data(), 7);
  EXPECT_EQ(node.EntryCount(3), 2);  // a partial entry is not an entry
}

}  // namespace
}  // namespace zov
