// Infinite and undefined numbers, read ("1e39", "nan.0") or computed (a
// cross-section point of 4e80 becomes infinity, and infinity times zero is
// undefined): the faces and primitives they reach are left out with one log
// line each, the rest is drawn, and nothing reaches the tessellator.
#include <string>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "reader/Model.h"

namespace zov {
namespace {

using NonFiniteNumbersTest = GlTest;

std::size_t CountPolygons(Model& model) {
  std::size_t polygons = 0;
  for (const FeedbackPrimitive& p : CaptureFeedback([&] { model.Draw(); })) {
    if (p.token == GL_POLYGON_TOKEN) ++polygons;
  }
  return polygons;
}

TEST_F(NonFiniteNumbersTest, FacesWithSuchPointsAndSuchPrimitivesAreLeftOutWithOneLine) {
  struct Case {
    const char* fixture;
    std::size_t polygons;  // the triangles the rest draws (non-convex faces are tessellated)
    const char* logged;
  };
  const Case cases[] = {
      // The file that crashed inside the tessellator.
      {"faceset-nan-corner-not-convex.wrl", 0,
       "1 Flaechen haben Punkte mit unendlichen oder ungueltigen Koordinaten und werden nicht gezeichnet."},
      {"extrusion-crosssection-4e80.wrl", 2, "3 Flaechen haben Punkte mit unendlichen"},
      {"elevationgrid-infinite-heights.wrl", 4, "2 Flaechen haben Punkte mit unendlichen"},
      {"primitives-infinite-sizes.wrl", 0, "Box mit unendlicher oder ungueltiger Groesse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    ResetForNextCase();
    Model model(FixturePath(std::string("fuzz/") + c.fixture));
    EXPECT_EQ(CountPolygons(model), c.polygons);
    const std::string log = LogText();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
  // Each primitive logs once, and a Shape that uses one again adds no line.
  ResetForNextCase();
  WriteFile("p.wrl",
            "#VRML V2.0 utf8\n"
            "Group { children [ Shape { geometry DEF B Sphere { radius 1e39 } } Shape { geometry USE B } ] }\n");
  Model model("p.wrl");
  EXPECT_EQ(CountPolygons(model), 0u);
  const std::string log = LogText();
  const std::string line = "Sphere mit unendlicher oder ungueltiger Groesse wird nicht gezeichnet.";
  ASSERT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << log;
  // The other three primitives of the fixture are each named once.
  ResetForNextCase();
  Model primitives(FixturePath("fuzz/primitives-infinite-sizes.wrl"));
  for (const char* kind : {"Box", "Sphere", "Cone", "Cylinder"}) {
    EXPECT_NE(LogText().find(std::string(kind) + " mit unendlicher"), std::string::npos) << kind;
  }
}

TEST_F(NonFiniteNumbersTest, PointsAndLinesWithSuchCoordinatesAreLeftOut) {
  WriteFile("m.wrl",
            "#VRML V2.0 utf8\n"
            "Group { children [\n"
            "  Shape { geometry PointSet { coord Coordinate { point [ 0 0 0, inf.0 0 0, 0.5 0.5 0 ] } } }\n"
            "  Shape { geometry IndexedLineSet { coord Coordinate { point [ 0 0 0, 1 0 0, nan.0 1 0 ] }\n"
            "    coordIndex [ 0 1 -1, 1 2 -1 ] } }\n"
            "] }\n");
  Model model("m.wrl");
  std::size_t points = 0, lines = 0;
  for (const FeedbackPrimitive& p : CaptureFeedback([&] { model.Draw(); })) {
    if (p.token == GL_POINT_TOKEN) ++points;
    if (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) ++lines;
  }
  EXPECT_EQ(points, 2u);
  EXPECT_EQ(lines, 1u);
  EXPECT_NE(LogText().find("1 Linienzuege haben Punkte mit unendlichen"), std::string::npos) << LogText();
}

}  // namespace
}  // namespace zov
