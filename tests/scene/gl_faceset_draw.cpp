// What a face set sends to OpenGL, seen through feedback mode: the twelve
// drawing modes in both paths, the state left behind, empty faces and
// per-face colours, non-convex faces, and faces that refer to missing data;
// read back as pixels: wireframe outlines and flat shading; and the vertices
// corners share.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/VertexDataNode.h"

namespace zov {
namespace {

void Fill(VertexDataNode& node, const std::vector<float>& values, NodeType type) {
  node.SetValues(values.data(), static_cast<std::int32_t>(values.size()));
  node.type = type;
}

void SetIndex(IndexedFaceSetNode& set, const std::vector<std::int32_t>& list) {
  set.SetCoordIndex(list.data(), static_cast<std::int32_t>(list.size()));
}

// A quad and a triangle sharing an edge, with five colours, five texture
// coordinates and one distinct normal per corner position (none with a
// negative component, so each can be read back as a colour, and all leaning
// towards +z, so the tessellator can project the faces along them).
struct TwoFaces {
  VertexDataNode coords, colors, normals, texCoords;
  IndexedFaceSetNode set;
  const std::vector<std::int32_t> index{0, 1, 2, 3, -1, 1, 4, 2, -1};
  TwoFaces() {
    Fill(coords, {0, 0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0, 0.9f, 0.2f, 0}, kCoordinateType);
    Fill(colors, {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1}, kColorType);
    Fill(texCoords, {0, 0, 1, 0, 1, 1, 0, 1, 0.5f, 0.25f}, kTextureCoordinateType);
    Fill(normals, {0.6f, 0,     0.8f, 0,     0.6f,  0.8f,  0.8f, 0,     0.6f,  0,    0.8f, 0.6f, 0, 0,
                   1,    0.48f, 0.6f, 0.64f, 0.36f, 0.48f, 0.8f, 0.64f, 0.48f, 0.6f, 0,    0,    1},
         kNormalType);
    set.SetCoord(coords);
    set.SetNormal(normals);
    SetIndex(set, index);
  }
};

struct Corner {
  std::vector<float> position, color, texCoord, normal;
};

// The attributes each corner must arrive with in the given mode.
std::vector<std::vector<Corner>> ExpectedFaces(const TwoFaces& f, int mode) {
  const float* c = f.coords.Data();
  const float* col = f.colors.Data();
  const float* t = f.texCoords.Data();
  const float* n = f.normals.Data();
  std::vector<std::vector<Corner>> faces;
  int face = 0;
  int start = 0;
  for (int k = 0; k < static_cast<int>(f.index.size()); ++k) {
    if (f.index[k] < 0) {
      ++face;
      start = k + 1;
      continue;
    }
    if (static_cast<int>(faces.size()) <= face) faces.emplace_back();
    const int v = f.index[k];
    Corner corner;
    corner.position = {c[3 * v], c[3 * v + 1], c[3 * v + 2]};
    if (mode / 10 == 1) {
      corner.color = {col[3 * v], col[3 * v + 1], col[3 * v + 2]};
    } else if (mode / 10 == 2) {
      corner.color = {col[3 * face], col[3 * face + 1], col[3 * face + 2]};
    } else {
      corner.color = {0.8f, 0.8f, 0.8f};
    }
    corner.texCoord = mode % 10 >= 5 ? std::vector<float>{t[2 * v], t[2 * v + 1]} : std::vector<float>{0, 0};
    const int slot = mode % 5 == 1 ? k : start;
    corner.normal = {n[3 * slot], n[3 * slot + 1], n[3 * slot + 2]};
    faces.back().push_back(corner);
  }
  return faces;
}

template <std::size_t N>
bool Near(const std::array<float, N>& got, const std::vector<float>& want) {
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (std::fabs(got[i] - want[i]) > 1e-3f) return false;
  }
  return true;
}

bool Matches(const FeedbackVertex& v, const Corner& c, bool normals) {
  if (!Near(v.position, c.position)) return false;
  if (normals) return Near(v.color, c.normal);
  return Near(v.color, c.color) && Near(v.texCoord, c.texCoord);
}

class FaceSetModeTest : public GlTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(FaceSetModeTest, SendsTheAttributesOfItsMode) {
  const auto [mode, tessellated] = GetParam();
  TwoFaces f;
  f.set.normalPerVertex = PerCornerNormals(mode);
  if (ColorPart(mode) != 0) f.set.SetColor(f.colors);
  f.set.colorPerVertex = PerCornerColors(mode);
  if (HasTexCoords(mode)) f.set.SetTexCoord(f.texCoords);
  f.set.convex = !tessellated;
  f.set.Prepare();
  ASSERT_EQ(f.set.drawMode, mode);
  const auto faces = ExpectedFaces(f, mode);

  for (bool normals : {false, true}) {
    SCOPED_TRACE(normals ? "normals" : "colours and texture coordinates");
    const auto primitives = CaptureFeedback(
        [&] {
          glTexCoord4f(0, 0, 0, 1);
          f.set.Draw();
        },
        normals);
    // Feedback reports polygons as triangles in both paths: each must lie
    // within one face and carry that face's corner attributes.
    ASSERT_EQ(primitives.size(), 3u);
    std::vector<std::vector<bool>> seen(faces.size());
    for (std::size_t p = 0; p < faces.size(); ++p) seen[p].assign(faces[p].size(), false);
    for (const auto& triangle : primitives) {
      ASSERT_EQ(triangle.vertices.size(), 3u);
      bool placed = false;
      for (std::size_t p = 0; p < faces.size() && !placed; ++p) {
        std::vector<int> hit;
        for (const auto& v : triangle.vertices) {
          for (std::size_t k = 0; k < faces[p].size(); ++k) {
            if (Matches(v, faces[p][k], normals)) {
              hit.push_back(static_cast<int>(k));
              break;
            }
          }
        }
        if (hit.size() == 3) {
          placed = true;
          for (int k : hit) seen[p][k] = true;
        }
      }
      EXPECT_TRUE(placed);
    }
    for (const auto& face : seen) {
      for (bool s : face) EXPECT_TRUE(s);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllModesBothPaths, FaceSetModeTest,
                         ::testing::Combine(::testing::Values(1, 2, 6, 7, 11, 12, 16, 17, 21, 22, 26, 27),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& param) {
                           return "Mode" + std::to_string(std::get<0>(param.param)) +
                                  (std::get<1>(param.param) ? "Tessellated" : "Direct");
                         });

using FaceSetDrawTest = GlTest;

TEST_F(FaceSetDrawTest, WithoutCoordinatesOnlyTheGreyIsSetAndTheStateReset) {
  IndexedFaceSetNode set;
  set.ccw = false;
  set.Prepare();
  EXPECT_EQ(set.drawMode, 0);
  for (bool convex : {true, false}) {
    set.convex = convex;
    glEnable(GL_TEXTURE_2D);
    glColor3f(0, 0, 0);
    EXPECT_TRUE(CaptureFeedback([&] { set.Draw(); }).empty());
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[0], 0.8f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW);
  }
}

// A face wound counter-clockwise on screen is a back face while the set is
// drawn with ccw false, so culling removes it; the next node sees GL_CCW.
TEST_F(FaceSetDrawTest, ClockwiseSetIsDrawnWithClockwiseFrontFaces) {
  for (bool convex : {true, false}) {
    for (bool ccw : {true, false}) {
      TwoFaces f;
      f.set.ccw = ccw;
      f.set.convex = convex;
      f.set.Prepare();
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      const auto primitives = CaptureFeedback([&] { f.set.Draw(); });
      glDisable(GL_CULL_FACE);
      EXPECT_EQ(primitives.empty(), !ccw) << "convex " << convex;
      GLint front = 0;
      glGetIntegerv(GL_FRONT_FACE, &front);
      EXPECT_EQ(front, GL_CCW);
    }
  }
}

TEST_F(FaceSetDrawTest, TexturingIsOffAfterEveryMode) {
  for (bool textured : {false, true}) {
    TwoFaces f;
    if (textured) f.set.SetTexCoord(f.texCoords);
    f.set.Prepare();
    glEnable(GL_TEXTURE_2D);
    f.set.Draw();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  }
}

// colorIndex 3 0 1 with an empty face in the middle: the empty face uses up
// colour 0, the third face takes colour 1, in both paths.
TEST_F(FaceSetDrawTest, EmptyFaceUsesUpAPerFaceColour) {
  for (bool convex : {true, false}) {
    TwoFaces f;
    SetIndex(f.set, {0, 1, 2, -1, -1, 0, 2, 3});
    const std::vector<std::int32_t> colors{3, 0, 1};
    f.set.SetColorIndex(colors.data(), 3);
    f.set.SetColor(f.colors);
    f.set.colorPerVertex = false;
    f.set.normalPerVertex = false;
    f.set.convex = convex;
    f.set.Prepare();
    const auto primitives = CaptureFeedback([&] { f.set.Draw(); });
    ASSERT_EQ(primitives.size(), 2u) << "convex " << convex;
    EXPECT_TRUE(Near(primitives[0].vertices[0].color, {1, 1, 0}));
    EXPECT_TRUE(Near(primitives[1].vertices[0].color, {0, 1, 0}));
  }
}

TEST_F(FaceSetDrawTest, FacesOfFewerThanThreeCornersShowNothing) {
  for (bool convex : {true, false}) {
    TwoFaces f;
    SetIndex(f.set, {0, -1, 1, 2, -1});
    f.set.convex = convex;
    f.set.Prepare();
    EXPECT_TRUE(CaptureFeedback([&] { f.set.Draw(); }).empty());
  }
}

// An L-shaped hexagon listed from a corner that does not see the reflex
// corner: as one GL_POLYGON it is filled as a fan from that corner, which
// folds over; through the tessellator it becomes four triangles covering
// exactly the L.
TEST_F(FaceSetDrawTest, LShapedFaceIsTriangulatedOnlyWhenMarkedNonConvex) {
  VertexDataNode coords;
  Fill(coords, {0, 0, 0, 0.8f, 0, 0, 0.8f, 0.4f, 0, 0.4f, 0.4f, 0, 0.4f, 0.8f, 0, 0, 0.8f, 0},
       kCoordinateType);
  for (bool convex : {true, false}) {
    IndexedFaceSetNode set;
    set.SetCoord(coords);
    SetIndex(set, {2, 3, 4, 5, 0, 1, -1});
    set.convex = convex;
    set.Prepare();
    const auto primitives = CaptureFeedback([&] { set.Draw(); });
    ASSERT_EQ(primitives.size(), 4u);
    double area = 0.0;
    for (const auto& p : primitives) {
      const auto& a = p.vertices[0].position;
      const auto& b = p.vertices[1].position;
      const auto& c = p.vertices[2].position;
      area += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
    }
    if (convex) {
      EXPECT_GT(std::fabs(area - 0.48), 0.05);
    } else {
      EXPECT_NEAR(area, 0.48, 1e-4);
    }
  }
}

// The L, listed from a corner that sees every other so that one GL_POLYGON
// fills it, with its front towards the viewer (counter-clockwise on the
// screen for ccw TRUE, clockwise for ccw FALSE) shows whole with back faces
// culled, in both paths; listed the other way round it is culled whole.
TEST_F(FaceSetDrawTest, LShapedFaceShowsItsFrontUnderCullingForBothWindings) {
  VertexDataNode coords;
  Fill(coords, {0, 0, 0, 0.8f, 0, 0, 0.8f, 0.4f, 0, 0.4f, 0.4f, 0, 0.4f, 0.8f, 0, 0, 0.8f, 0},
       kCoordinateType);
  const std::vector<std::int32_t> counterClockwise{0, 1, 2, 3, 4, 5, -1}, clockwise{0, 5, 4, 3, 2, 1, -1};
  for (bool convex : {true, false}) {
    for (bool ccw : {true, false}) {
      for (bool facing : {true, false}) {
        SCOPED_TRACE(std::string(convex ? "direct" : "tessellated") + (ccw ? " ccw" : " cw") +
                     (facing ? " facing" : " turned away"));
        IndexedFaceSetNode set;
        set.SetCoord(coords);
        SetIndex(set, (ccw == facing) ? counterClockwise : clockwise);
        set.ccw = ccw;
        set.convex = convex;
        set.Prepare();
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        const auto primitives = CaptureFeedback([&] { set.Draw(); });
        glDisable(GL_CULL_FACE);
        double area = 0.0;
        for (const auto& p : primitives) {
          const auto& a = p.vertices[0].position;
          const auto& b = p.vertices[1].position;
          const auto& c = p.vertices[2].position;
          area += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
        }
        EXPECT_NEAR(area, facing ? 0.48 : 0.0, 1e-4);
      }
    }
  }
}

// Faces that address a point, colour or texture coordinate the nodes do not
// hold, or a per-face colour the list lacks, are left out; the rest draws.
TEST_F(FaceSetDrawTest, FacesReferringToMissingDataAreLeftOut) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> coordIndex;
    std::vector<std::int32_t> colorIndex;
    bool colorPerVertex;
    bool textured;
    int dropped;
  };
  const Case cases[] = {
      {"coordinate past the points", {0, 1, 2, -1, 0, 9, 2, -1, 1, 4, 2}, {}, true, false, 1},
      {"colour index past the colours", {0, 1, 2, -1, 1, 4, 2}, {0, 1, 2, -1, 1, 7, 2}, true, false, 1},
      {"colour list shorter than the corners", {0, 1, 2, -1, 1, 4, 2}, {0, 1, 2, -1, 1}, true, false, 1},
      {"terminator at a corner's colour", {0, 1, 2, -1, 1, 4, 2}, {0, 1, 2, 3, -1, 1, 2}, true, false, 1},
      {"per-face colours missing for later faces", {0, 1, 2, -1, 1, 4, 2, -1, 0, 2, 3}, {4}, false, false, 2},
      {"texture coordinate past the entries", {0, 1, 2, -1, 1, 4, 2, -1, 0, 2, 3}, {}, true, true, 1},
  };
  for (const Case& c : cases) {
    for (bool convex : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (convex ? " direct" : " tessellated"));
      TwoFaces f;
      SetIndex(f.set, c.coordIndex);
      if (!c.colorIndex.empty()) {
        f.set.SetColorIndex(c.colorIndex.data(), static_cast<std::int32_t>(c.colorIndex.size()));
      }
      if (c.textured) {
        const std::vector<std::int32_t> tex{0, 1, 2, -1, 1, 5, 2, -1, 0, 2, 3};
        f.set.SetTexCoordIndex(tex.data(), static_cast<std::int32_t>(tex.size()));
        f.set.SetTexCoord(f.texCoords);
      }
      f.set.SetColor(f.colors);
      f.set.colorPerVertex = c.colorPerVertex;
      f.set.convex = convex;
      f.set.Prepare();
      EXPECT_EQ(f.set.DroppedFaceCount(), c.dropped);
      int faces = 0;
      for (std::int32_t v : c.coordIndex) faces += v < 0;
      faces += c.coordIndex.back() >= 0;
      EXPECT_EQ(CaptureFeedback([&] { f.set.Draw(); }).size(), static_cast<std::size_t>(faces - c.dropped));
    }
  }
}

// Nine supplied normals and fifteen corner positions: the normals are taken
// per point, so only the face with a missing point is left out.
TEST_F(FaceSetDrawTest, OnlyFacesWithMissingPointsAreLeftOutAndReported) {
  TwoFaces f;
  SetIndex(f.set, {0, 1, 2, -1, 1, 4, 2, -1, 0, 2, 3, -1, 0, 1, 9});
  f.set.Prepare();
  EXPECT_EQ(f.set.DroppedFaceCount(), 1);
  EXPECT_EQ(f.set.RegeneratedNormalFaceCount(), 0);
  f.set.ReportDroppedFaces("m.wrl");
  f.set.ReportRegeneratedNormals("m.wrl");
  EXPECT_EQ(LogText(),  // the log's first line, so without a break before it
            "Dieses Modell (m.wrl) ist fehlerhaft.\n1 Flaechen verweisen auf fehlende Daten und werden nicht "
            "gezeichnet.");
}

// Wireframe shows each face's outline and none of the triangles' inner edges,
// for a convex quad and for the L through the tessellator; a Box-like shape
// drawn afterwards keeps its own edges. Read back as pixels.
TEST_F(FaceSetDrawTest, WireframeShowsFaceOutlinesWithoutDiagonals) {
  VertexDataNode coords;
  Fill(coords, {-0.8f, -0.8f, 0, 0.8f, -0.8f, 0, 0.8f, 0.8f, 0, -0.8f, 0.8f, 0}, kCoordinateType);
  VertexDataNode lCoords;
  Fill(lCoords, {-0.8f, -0.8f, 0, 0.8f, -0.8f, 0, 0.8f, 0, 0, 0, 0, 0, 0, 0.8f, 0, -0.8f, 0.8f, 0},
       kCoordinateType);
  for (bool convex : {true, false}) {
    SCOPED_TRACE(convex ? "quad" : "L, tessellated");
    IndexedFaceSetNode set;
    set.SetCoord(convex ? coords : lCoords);
    SetIndex(set, convex ? std::vector<std::int32_t>{0, 1, 2, 3, -1}
                         : std::vector<std::int32_t>{2, 3, 4, 5, 0, 1, -1});
    set.convex = convex;
    set.Prepare();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const std::vector<unsigned char> pixels = RenderPixels([&] {
      set.Draw();
      // An immediate-mode triangle after the set: all three edges show.
      glBegin(GL_TRIANGLES);
      glVertex2f(-0.95f, 0.9f);
      glVertex2f(-0.85f, 0.9f);
      glVertex2f(-0.9f, 0.98f);
      glEnd();
    });
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    auto litNear = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (pixels[((y + dy) * 400 + x + dx) * 3] != 0) return true;
      return false;
    };
    // Window x = 200 * (ndc + 1): the outer edges lie at 40 and 360.
    EXPECT_TRUE(litNear(200, 40));
    EXPECT_TRUE(litNear(40, 120));
    EXPECT_TRUE(litNear(360, 120));
    EXPECT_TRUE(litNear(120, 360));
    EXPECT_TRUE(litNear(10, 380)) << "the triangle drawn after the set";
    int inner = 0;
    for (int y = 60; y < 340; ++y) {
      for (int x = 60; x < 340; ++x) {
        const bool onLEdge = !convex && (std::abs(x - 200) <= 2 || std::abs(y - 200) <= 2);
        if (!onLEdge && pixels[(y * 400 + x) * 3] != 0) ++inner;
      }
    }
    EXPECT_EQ(inner, 0);
  }
}

// Corners with equal attributes share one vertex: a flat 2 x 2 grid smoothed
// across its vertices has one vertex per point and four quads; a pentagon's
// fan needs a second vertex, without edge flag, at the corners where inner
// edges start (all but the first two).
TEST_F(FaceSetDrawTest, CornersWithEqualAttributesShareVertices) {
  VertexDataNode coords;
  std::vector<float> points;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) points.insert(points.end(), {c * 0.3f, r * 0.3f, 0});
  Fill(coords, points, kCoordinateType);
  IndexedFaceSetNode set;
  set.SetCoord(coords);
  SetIndex(set, {0, 1, 4, 3, -1, 1, 2, 5, 4, -1, 3, 4, 7, 6, -1, 4, 5, 8, 7, -1});
  set.creaseAngle = 3.0f;
  set.Prepare();
  EXPECT_EQ(set.Mesh().IndexCount(GL_QUADS), 4u * 4u);
  EXPECT_EQ(set.Mesh().IndexCount(GL_TRIANGLES), 0u);
  EXPECT_EQ(set.Mesh().VertexCount(), 9u);
  EXPECT_EQ(set.Mesh().vertices.size(),
            set.Mesh().VertexCount() * static_cast<std::size_t>(set.Mesh().stride));
  EXPECT_EQ(CaptureFeedback([&] { set.Draw(); }).size(), 8u);

  IndexedFaceSetNode pentagon;
  pentagon.SetCoord(coords);
  SetIndex(pentagon, {0, 1, 2, 5, 4, -1});
  pentagon.normalPerVertex = false;
  pentagon.Prepare();
  EXPECT_EQ(pentagon.Mesh().IndexCount(GL_TRIANGLES), 3u * 3u);
  EXPECT_EQ(pentagon.Mesh().VertexCount(), 8u);  // corners 0, 2 and 5 twice
}

// Flat shading colours each face as one GL_POLYGON would: with the colour of
// its first corner, in every triangle of it (read back as pixels).
TEST_F(FaceSetDrawTest, FlatShadingTakesEachFacesFirstCornerColour) {
  VertexDataNode coords, colors;
  Fill(coords, {-0.8f, -0.8f, 0, 0.8f, -0.8f, 0, 0.8f, 0.8f, 0, -0.8f, 0.8f, 0}, kCoordinateType);
  Fill(colors, {0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0}, kColorType);
  for (int first = 0; first < 4; ++first) {
    IndexedFaceSetNode set;
    set.SetCoord(coords);
    set.SetColor(colors);
    SetIndex(set, {first, (first + 1) % 4, (first + 2) % 4, (first + 3) % 4, -1});
    set.Prepare();
    glShadeModel(GL_FLAT);
    const std::vector<unsigned char> pixels = RenderPixels([&] { set.Draw(); });
    glShadeModel(GL_SMOOTH);
    const float* expected = colors.Data() + 3 * first;
    for (const auto& [x, y] : {std::pair{100, 300}, std::pair{300, 100}, std::pair{200, 200}}) {
      const unsigned char* p = &pixels[(y * 400 + x) * 3];
      for (int c = 0; c < 3; ++c) EXPECT_EQ(p[c], expected[c] * 255) << "first corner " << first;
    }
  }
}

}  // namespace
}  // namespace zov
