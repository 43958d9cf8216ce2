// The bounding box of a model: Transforms, primitive sizes, the points face
// and line sets use, nodes used again, and models with nothing to draw.
#include <cmath>
#include <string>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/SceneBounds.h"

namespace zov {
namespace {

using SceneBoundsTest = GlTest;

// Compares component by component, each within 1e-4.
bool Near(const Vec3f& a, const Vec3f& b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

// Used only in failure messages, to show the bounds actually computed.
std::string Text(const Vec3f& v) {
  return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

TEST_F(SceneBoundsTest, BoxHoldsWhatTheModelDraws) {
  // Worked cases: the default 2-unit Box scaled by 2 in x spans x ±2; a quarter turn about z moves
  // that span onto y, giving x ±1 and y ±2. The Box DEF'd at -5 spans -6 to -4, and its USE under
  // +5 spans -1 to 1, so the union is -6 to 1.
  const struct {
    const char* what;
    std::string scene;
    Vec3f min, max;
  } cases[] = {
      {"translated box",
       "Transform { translation 10 0 0 children [ Shape { geometry Box { size 2 4 6 } } ] }",
       {9, -2, -3},
       {11, 2, 3}},
      {"scaled, then turned a quarter about z",
       "Transform { rotation 0 0 1 1.57079633 scale 2 1 1 children [ Shape { geometry Box { } } ] }",
       {-1, -2, -1},
       {1, 2, 1}},
      {"scaled sphere",
       "Transform { translation 0 5 0 scale 1 2 3 children [ Shape { geometry Sphere { radius 2 } } ] }",
       {-2, 1, -6},
       {2, 9, 6}},
      {"cone centred on the origin",
       "Group { children [ Shape { geometry Cone { bottomRadius 1 height 3 } } ] }",
       {-1, -1.5f, -1},
       {1, 1.5f, 1}},
      {"cone base alone",
       "Group { children [ Shape { geometry Cone { bottomRadius 1 height 3 side FALSE } } ] }",
       {-1, -1.5f, -1},
       {1, -1.5f, 1}},
      {"cylinder without top",
       "Group { children [ Shape { geometry Cylinder { radius 1 height 2 top FALSE } } ] }",
       {-1, -1, -1},
       {1, 1, 1}},
      {"cone under #zov:OldGeometry, on its base",
       "#zov:OldGeometry\nGroup { children [ Shape { geometry Cone { bottomRadius 1 height 3 } } ] }",
       {-1, 0, -1},
       {1, 3, 1}},
      {"face set with a point it does not use",
       "Group { children [ Shape { geometry IndexedFaceSet {\n"
       "  coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 50 50 50 ] } coordIndex [ 0 1 2 ] } } ] }",
       {0, 0, 0},
       {1, 1, 0}},
      {"line set",
       "Group { children [ Shape { geometry IndexedLineSet {\n"
       "  coord Coordinate { point [ 0 0 -2, 3 0 0 ] } coordIndex [ 0 1 ] } } ] }",
       {0, 0, -2},
       {3, 0, 0}},
      {"a Transform used again inside another",
       "Group { children [ DEF B Transform { translation -5 0 0 children [ Shape { geometry Box { } } ] }\n"
       "  Transform { translation 5 0 0 children [ USE B ] } ] }",
       {-6, -1, -1},
       {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a fresh log and working files.
    ResetForNextCase();
    WriteFile("model.wrl", "#VRML V2.0 utf8\n" + c.scene + "\n");
    Model model("model.wrl");
    const Bounds bounds = ComputeSceneBounds(model.Roots());
    // An empty result would carry no meaningful min and max, so the test stops the case there.
    ASSERT_FALSE(bounds.empty);
    EXPECT_TRUE(Near(bounds.min, c.min)) << Text(bounds.min);
    EXPECT_TRUE(Near(bounds.max, c.max)) << Text(bounds.max);
  }
}

// A Shape without geometry and a face set without coordinates both supply no points.
TEST_F(SceneBoundsTest, NothingDrawnGivesAnEmptyBox) {
  WriteFile("empty.wrl",
            "#VRML V2.0 utf8\nGroup { children [ Shape { appearance Appearance { } }\n"
            "  Shape { geometry IndexedFaceSet { coordIndex [ 0 1 2 ] } } ] }\n");
  Model model("empty.wrl");
  EXPECT_TRUE(ComputeSceneBounds(model.Roots()).empty);
  // An empty list of roots also gives an empty box.
  EXPECT_TRUE(ComputeSceneBounds({}).empty);
}

}  // namespace
}  // namespace zov
