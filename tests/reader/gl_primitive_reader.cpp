// Reading Box, Cone, Cylinder and Sphere bodies from model files: which
// fields count and where, how a body ends, and that reading goes on after it.
#include <GL/gl.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/GroupingNode.h"
#include "scene/ShapeNode.h"
#include "scene/SphereNode.h"

namespace zov {
namespace {

// The geometry stands in the first of two Shapes; the second, a Sphere of
// radius 9, shows that the reader stopped at the end of the body.
std::unique_ptr<Model> LoadGeometry(const std::string& geometry) {
  // Both Shapes sit in one Group, so ShapeAt reaches the tested geometry as child 0 and the
  // radius-9 Sphere as child 1.
  WriteFile("model.wrl", "#VRML V2.0 utf8\nGroup { children [\n  Shape { geometry " + geometry +
                             " }\n  Shape { geometry Sphere { radius 9 } }\n] }\n");
  return std::make_unique<Model>("model.wrl");
}

// Returns the Shape at that child index of the single root, or null when there is not exactly one
// root or the index reaches childCount; the casts assume the root is a grouping node and the child
// a Shape.
ShapeNode* ShapeAt(Model& model, int child) {
  if (model.Roots().size() != 1) return nullptr;
  auto* group = static_cast<GroupingNode*>(model.Roots()[0]);
  if (group->childCount <= child) return nullptr;
  return static_cast<ShapeNode*>(group->children[child]);
}

template <class T>
T* GeometryOfFirstShape(Model& model, NodeType type) {
  ShapeNode* shape = ShapeAt(model, 0);
  // hasGeometry is checked before geometry is dereferenced, and a type mismatch gives null so the
  // caller's ASSERT_NE fails instead of a wrong cast.
  if (shape == nullptr || !shape->hasGeometry || shape->geometry->type != type) return nullptr;
  return static_cast<T*>(shape->geometry);
}

void ExpectReadingWentOn(Model& model) {
  ASSERT_EQ(model.Roots().size(), 1u);
  // Two children show the closing brace of the tested body ended the first Shape, and radius 9
  // shows the reader went on to read the second.
  ASSERT_EQ(static_cast<GroupingNode*>(model.Roots()[0])->childCount, 2);
  ShapeNode* second = ShapeAt(model, 1);
  ASSERT_TRUE(second->hasGeometry);
  ASSERT_EQ(second->geometry->type, kSphereType);
  EXPECT_EQ(static_cast<SphereNode*>(second->geometry)->radius, 9.0f);
}

// ---------------------------------------------------------------- Box

struct BoxCase {
  const char* text;
  Vec3f half;  // half the size read
};
// Prints the model text so a failing parameterised case is named by its input.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.text; }

class BoxReaderTest : public GlTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxReaderTest, ReadsOnlyAFullSizeThatStandsFirst) {
  auto model = LoadGeometry(GetParam().text);
  auto* box = GeometryOfFirstShape<BoxNode>(*model, kBoxType);
  ASSERT_NE(box, nullptr);
  const Vec3f h = GetParam().half;
  // corners[2] holds the positive half size on every axis and corners[4] the negative x.
  EXPECT_FLOAT_EQ(box->corners[2].x, h.x);
  EXPECT_FLOAT_EQ(box->corners[2].y, h.y);
  EXPECT_FLOAT_EQ(box->corners[2].z, h.z);
  EXPECT_FLOAT_EQ(box->corners[4].x, -h.x);
  ExpectReadingWentOn(*model);
}

// Commas count as white space, so size 4, 6, 8 gives half sizes 2, 3, 4; in size 1 x 3 the y
// component keeps its default, so the halves are 0.5, 1, 1.5.
INSTANTIATE_TEST_SUITE_P(Bodies, BoxReaderTest,
                         ::testing::Values(BoxCase{"Box {}", {1, 1, 1}}, BoxCase{"Box { }", {1, 1, 1}},
                                           BoxCase{"Box { size 1 2 3 }", {0.5f, 1, 1.5f}},
                                           BoxCase{"Box { size 4, 6, 8 }", {2, 3, 4}},
                                           // Cut short by the closing brace: the default stays.
                                           BoxCase{"Box { size 1 2 }", {1, 1, 1}},
                                           // Anything before "size" hides it; a comment is
                                           // white space.
                                           BoxCase{"Box { solid TRUE size 4 4 4 }", {1, 1, 1}},
                                           BoxCase{"Box { # a comment\n size 4 4 4 }", {2, 2, 2}},
                                           // A component that is no number keeps the default 2.
                                           BoxCase{"Box { size 1 x 3 }", {0.5f, 1, 1.5f}}));

// ---------------------------------------------------------------- Sphere

struct SphereCase {
  const char* text;
  float radius;
};
void PrintTo(const SphereCase& c, std::ostream* os) { *os << c.text; }

class SphereReaderTest : public GlTest, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(SphereReaderTest, ReadsOnlyARadiusThatStandsFirst) {
  auto model = LoadGeometry(GetParam().text);
  auto* sphere = GeometryOfFirstShape<SphereNode>(*model, kSphereType);
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->radius, GetParam().radius);
  // The slice count is kRoundSlices whatever radius is read.
  EXPECT_EQ(sphere->slices, kRoundSlices);
  ExpectReadingWentOn(*model);
}

// Only a radius that comes first counts: radius 3 radius 4 gives 3, a later unknown word is passed
// over, and one before it hides it, leaving the default 1.
INSTANTIATE_TEST_SUITE_P(Bodies, SphereReaderTest,
                         ::testing::Values(SphereCase{"Sphere {}", 1.0f},
                                           SphereCase{"Sphere { radius 0.5 }", 0.5f},
                                           SphereCase{"Sphere { radius 3 foo 7 }", 3.0f},
                                           SphereCase{"Sphere { foo radius 3 }", 1.0f},
                                           SphereCase{"Sphere { radius 3 radius 4 }", 3.0f}));

// ---------------------------------------------------------------- Cone

struct ConeCase {
  const char* text;
  float radius;
  float height;
  bool side;
  bool bottom;
};
void PrintTo(const ConeCase& c, std::ostream* os) { *os << c.text; }

class ConeReaderTest : public GlTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeReaderTest, ReadsFieldsInAnyOrderAndRebuildsTheMesh) {
  const ConeCase c = GetParam();
  auto model = LoadGeometry(c.text);
  auto* cone = GeometryOfFirstShape<ConeNode>(*model, kConeType);
  ASSERT_NE(cone, nullptr);
  EXPECT_FLOAT_EQ(cone->bottomRadius, c.radius);
  EXPECT_FLOAT_EQ(cone->height, c.height);
  EXPECT_EQ(cone->side, c.side);
  EXPECT_EQ(cone->bottom, c.bottom);
  // Centred on the origin: the base circle at -height/2 starts at the back.
  const std::vector<Vec3f> points = cone->OutlinePoints();
  ASSERT_FALSE(points.empty());
  EXPECT_FLOAT_EQ(points[0].y, -c.height / 2);
  EXPECT_FLOAT_EQ(points[0].z, -c.radius);
  if (c.side) {
    EXPECT_FLOAT_EQ(points.back().y, c.height / 2);
  }
  ExpectReadingWentOn(*model);
}

// A repeated Cone field takes its last value, so height 3 then 0.5 gives 0.5; lower-case false
// leaves bottom on.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ConeReaderTest,
    ::testing::Values(ConeCase{"Cone {}", 1, 2, true, true},
                      ConeCase{"Cone { height 2 bottomRadius 1 side FALSE }", 1, 2, false, true},
                      // Only the exact token FALSE clears a switch.
                      ConeCase{"Cone { side TRUE bottom false }", 1, 2, true, true},
                      ConeCase{"Cone { bottom FALSE height 3 height 0.5 }", 1, 0.5f, true, false},
                      ConeCase{"Cone { bottomRadius 1.5, height 4 }", 1.5f, 4, true, true},
                      // A comment is white space: its words are no fields.
                      ConeCase{"Cone { # height 5\n bottomRadius 3 }", 3, 2, true, true}));

// ---------------------------------------------------------------- Cylinder

struct CylinderCase {
  const char* text;
  float radius;
  float height;
  bool side;
  bool top;
  bool bottom;
};
void PrintTo(const CylinderCase& c, std::ostream* os) { *os << c.text; }

class CylinderReaderTest : public GlTest, public ::testing::WithParamInterface<CylinderCase> {};

TEST_P(CylinderReaderTest, ReadsFieldsInAnyOrderAndRebuildsTheMesh) {
  const CylinderCase c = GetParam();
  auto model = LoadGeometry(c.text);
  auto* cylinder = GeometryOfFirstShape<CylinderNode>(*model, kCylinderType);
  ASSERT_NE(cylinder, nullptr);
  EXPECT_FLOAT_EQ(cylinder->radius, c.radius);
  EXPECT_FLOAT_EQ(cylinder->height, c.height);
  EXPECT_EQ(cylinder->side, c.side);
  EXPECT_EQ(cylinder->top, c.top);
  EXPECT_EQ(cylinder->bottom, c.bottom);
  // The height is the whole extent, centred on the origin.
  const std::vector<Vec3f> points = cylinder->OutlinePoints();
  ASSERT_GE(points.size(), 2u);
  // The first two points are the top and bottom of the outline at z = -radius; height 0.25 puts
  // them at y 0.125 and -0.125.
  EXPECT_FLOAT_EQ(points[0].z, -c.radius);
  EXPECT_FLOAT_EQ(points[0].y, c.height / 2);
  EXPECT_FLOAT_EQ(points[1].y, -c.height / 2);
  ExpectReadingWentOn(*model);
}

// A later field replaces an earlier one, so radius 1 then 3 gives 3; bottom 0 is not the token
// FALSE, so bottom stays on.
INSTANTIATE_TEST_SUITE_P(
    Bodies, CylinderReaderTest,
    ::testing::Values(CylinderCase{"Cylinder {}", 1, 2, true, true, true},
                      CylinderCase{"Cylinder { height 4 }", 1, 4, true, true, true},
                      CylinderCase{"Cylinder { top FALSE bottom FALSE }", 1, 2, true, false, false},
                      CylinderCase{"Cylinder { radius 1 height 0.25 radius 3 }", 3, 0.25f, true, true, true},
                      CylinderCase{"Cylinder { side FALSE top TRUE bottom 0 }", 1, 2, false, true, true},
                      // A comment is white space: its words are no fields.
                      CylinderCase{"Cylinder { # top FALSE\n }", 1, 2, true, true, true}));

// ---------------------------------------------------------------- Naming and sharing

TEST_F(GlTest, PrimitivesAreNamedRegisteredAndSharedThroughUse) {
  WriteFile("shared.wrl",
            "#VRML V2.0 utf8\nGroup { children [\n"
            "  Shape { geometry DEF Post Cylinder { radius 0.5 } }\n"
            "  Shape { geometry Box { size 1 1 1 } }\n"
            "  Shape { geometry USE Post }\n"
            "] }\n");
  Model model("shared.wrl");
  // USE Post adds no node, so in registry order: Group 0, Shape 1, Cylinder 2, Shape 3, Box 4,
  // Shape 5.
  ASSERT_EQ(model.NodeCount(), 6);  // Group, Shape, Cylinder, Shape, Box, Shape
  ShapeNode* first = ShapeAt(model, 0);
  ShapeNode* second = ShapeAt(model, 1);
  ShapeNode* third = ShapeAt(model, 2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(first->geometry->name, "Post");
  // A DEF name replaces the generated name, and the Cylinder still takes registry position 2.
  EXPECT_EQ(model.Registry()[2], first->geometry);
  // A generated name ends in the registry position the node receives.
  EXPECT_EQ(second->geometry->name, "zov_InstanceName_4");
  EXPECT_EQ(model.Registry()[4], second->geometry);
  // The third Shape holds the same Cylinder pointer, not a copy of it.
  EXPECT_EQ(third->geometry, first->geometry);
}

// ---------------------------------------------------------------- End of file inside a body

struct TruncatedCase {
  const char* text;
  NodeType type;
};
void PrintTo(const TruncatedCase& c, std::ostream* os) { *os << c.text; }

class TruncatedBodyTest : public GlTest, public ::testing::WithParamInterface<TruncatedCase> {};

TEST_P(TruncatedBodyTest, EndOfFileInsideABodyEndsTheReaderWithTheNodeInPlace) {
  // The file ends inside or right after the geometry, with no closing braces for Shape, children
  // or Group.
  WriteFile("cut.wrl",
            std::string("#VRML V2.0 utf8\nGroup { children [ Shape { geometry ") + GetParam().text);
  Model model("cut.wrl");
  ShapeNode* shape = ShapeAt(model, 0);
  ASSERT_NE(shape, nullptr);
  ASSERT_TRUE(shape->hasGeometry);
  EXPECT_EQ(shape->geometry->type, GetParam().type);
  // The cut model must still draw with whatever fields were read before the end.
  model.Draw();
  glFinish();  // render now, while the driver can still compile its shaders
}

// A Box with no body, a size cut after two numbers, a field name without its value, a switch
// without its value, and an opening brace with nothing after it.
INSTANTIATE_TEST_SUITE_P(Files, TruncatedBodyTest,
                         ::testing::Values(TruncatedCase{"Box", kBoxType},
                                           TruncatedCase{"Box { size 1 2", kBoxType},
                                           TruncatedCase{"Sphere { radius", kSphereType},
                                           TruncatedCase{"Cone { height 2 side", kConeType},
                                           TruncatedCase{"Cylinder {\n", kCylinderType}));

}  // namespace
}  // namespace zov
