// The drawing budget: sharing that doubles at each level is refused once the
// shapes or triangles drawn would pass the budget, with one log line, while a
// model that uses one shape a thousand times keeps every use.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "reader/Model.h"
#include "reader/ReaderBudgets.h"
#include "scene/DrawnChildren.h"
#include "scene/ShapeNode.h"

namespace zov {
namespace {

constexpr const char* kBudgetLine =
    "USE: mehr als 1000000 gezeichnete Shapes, 4000000 Knoten oder 20000000 Dreiecke: weitere USE nicht "
    "gezeichnet.";

// Shapes a walk over the scene graph reaches, as drawing reaches them; it
// stops counting past `cap`, so a graph that escaped the budget still ends.
struct Reached {
  std::uint64_t shapes = 0;
  std::uint64_t nodes = 0;
};

void Walk(const Node* node, std::uint64_t cap, Reached& reached) {
  if (reached.nodes > cap) return;
  ++reached.nodes;
  if (node->type == kShapeType) {
    ++reached.shapes;
    return;
  }
  if (!IsGroupingType(node->type)) return;
  const auto& group = static_cast<const GroupingNode&>(*node);
  const ChildRange range = DrawnChildRange(group);
  for (int i = range.first; i < range.last; ++i) Walk(group.children[i], cap, reached);
}

Reached WalkScene(const Model& model) {
  Reached reached;
  for (const Node* root : model.Roots()) Walk(root, 2 * kMaxDrawnNodes, reached);
  return reached;
}

std::uint64_t DrawnShapes(const Model& model) { return WalkScene(model).shapes; }

// The smallest coordinate `axis` of a primitive's corners.
float Lowest(const FeedbackPrimitive& primitive, int axis) {
  float lowest = primitive.vertices.at(0).position[axis];
  for (const FeedbackVertex& v : primitive.vertices) lowest = std::min(lowest, v.position[axis]);
  return lowest;
}

class DrawingBudgetTest : public GlTest {
 protected:
  Model& Load(const std::string& body) {
    WriteFile("m.wrl", "#VRML V2.0 utf8\n" + body);
    model = std::make_unique<Model>("m.wrl");
    return *model;
  }
  std::unique_ptr<Model> model;
};

TEST_F(DrawingBudgetTest, DoublingSharingStopsAtTheShapeBudget) {
  model = std::make_unique<Model>(FixturePath("budgets/doubling-use-40-levels.wrl"));
  EXPECT_EQ(model->Roots().size(), 41u);
  const std::uint64_t drawn = DrawnShapes(*model);
  EXPECT_LE(drawn, kMaxDrawnShapes);
  EXPECT_GT(drawn, kMaxDrawnShapes / 4);  // levels below the budget are all kept
  EXPECT_EQ(drawn, model->Drawn().shapes);
  const std::string log = LogText();
  const auto at = log.find(kBudgetLine);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(kBudgetLine, at + 1), std::string::npos);  // once per model
}

// Groups that hold nothing to draw still cost a walk over them: doubling
// sharing of empty groups (here one level of the chain is broken by a
// misspelt node, as a fuzzer made it) stops at the node budget.
TEST_F(DrawingBudgetTest, DoublingSharingOfEmptyGroupsStopsAtTheNodeBudget) {
  model = std::make_unique<Model>(FixturePath("fuzz/model-timeout-doubling-after-unknown-node.wrl"));
  const Reached reached = WalkScene(*model);
  EXPECT_LE(reached.nodes, kMaxDrawnNodes);
  EXPECT_GT(reached.nodes, kMaxDrawnNodes / 4);
  EXPECT_EQ(reached.nodes, model->Drawn().nodes);
  EXPECT_NE(LogText().find(kBudgetLine), std::string::npos);
}

// A face of 1000 corners draws 998 triangles: the triangle budget acts long
// before the shape budget would.
TEST_F(DrawingBudgetTest, DoublingSharingStopsAtTheTriangleBudget) {
  std::string points;
  std::string corners;
  for (int i = 0; i < 1000; ++i) {
    points += std::to_string(i) + " " + std::to_string(i % 7) + " 0, ";
    corners += std::to_string(i) + " ";
  }
  std::string text = "DEF L0 Shape { geometry IndexedFaceSet { coord Coordinate { point [ " + points +
                     "] } coordIndex [ " + corners + "-1 ] } }\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string below = "USE L" + std::to_string(i - 1);
    text += "DEF L" + std::to_string(i) + " Transform { children [ " + below + " " + below + " ] }\n";
  }
  Load(text);
  EXPECT_LE(model->Drawn().triangles, kMaxDrawnTriangles);
  EXPECT_GT(model->Drawn().triangles, kMaxDrawnTriangles / 4);
  EXPECT_EQ(DrawnShapes(*model), model->Drawn().shapes);
  EXPECT_LT(DrawnShapes(*model), kMaxDrawnShapes / 10);
  EXPECT_NE(LogText().find(kBudgetLine), std::string::npos);
}

TEST_F(DrawingBudgetTest, SharingWithinTheBudgetDrawsEveryUse) {
  std::string text = "DEF S Shape { geometry Box { } }\n";
  for (int i = 0; i < 1000; ++i) {
    text += "Transform { translation " + std::to_string(i) + " 0 0 children USE S }\n";
  }
  text += "DEF G Group { children [ USE S USE S ] }\nSwitch { whichChoice 0 choice [ USE G USE S ] }\n";
  Load(text);
  EXPECT_EQ(DrawnShapes(*model), 1005u);
  // Switch counts every choice, though it draws one: an upper bound.
  EXPECT_EQ(model->Drawn().shapes, 1006u);
  EXPECT_EQ(model->Drawn().triangles, 1006u * 12u);
  EXPECT_EQ(LogText().find("USE:"), std::string::npos);
  model->Draw();
}

// What the file writes out is drawn whatever its size and does not count
// against the budget of what is drawn again: after a mesh of 200,000
// triangles, each small USE is counted on its own.
TEST_F(DrawingBudgetTest, WrittenGeometryDoesNotCountAgainstTheUseBudget) {
  std::string points = "0 0 0, ";
  std::string faces;
  for (int i = 1; i <= 100001; ++i) points += std::to_string(i) + " " + std::to_string(i % 2) + " 0, ";
  for (int i = 1; i <= 200000; ++i) faces += "0 " + std::to_string(i % 100001 + 1) + " " + std::to_string(i % 100000 + 1) + " -1 ";
  Load("Shape { geometry IndexedFaceSet { coord Coordinate { point [ " + points + "] } coordIndex [ " + faces +
       "] } }\nDEF B Shape { geometry Box { } }\n" + [] {
         std::string uses;
         for (int i = 0; i < 10; ++i) uses += "Transform { translation " + std::to_string(i) + " 0 0 children USE B }\n";
         return uses;
       }());
  EXPECT_EQ(model->Account().DrawnAgain().triangles, 10u * 12u);
  EXPECT_EQ(model->Drawn().triangles, 200000u + 11u * 12u);
  EXPECT_EQ(model->Account().HeldWritten(), 200000u);
  EXPECT_EQ(DrawnShapes(*model), 12u);
}

// Generated geometry is held within an allowance that grows with the text:
// an Extrusion far past it is not made (one line), while a file of a
// thousand small primitives keeps them all.
TEST_F(DrawingBudgetTest, GeneratedGeometryStaysWithinItsAllowance) {
  std::string cross;
  for (int i = 0; i < 2000; ++i) cross += std::to_string(i % 7) + " " + std::to_string(i % 5) + ", ";
  std::string spine;
  for (int i = 0; i < 1000; ++i) spine += "0 " + std::to_string(i) + " 0, ";
  const std::string extrusion = "Shape { geometry Extrusion { crossSection [ " + cross + "] spine [ " + spine + "] } }\n";
  Load(extrusion + extrusion + "Shape { geometry Sphere { } }\n");
  EXPECT_LE(model->Account().HeldGenerated(), static_cast<double>(kMaxGeneratedTriangles));
  EXPECT_EQ(DrawnShapes(*model), 3u);
  const std::string line = "Geometrie: mehr als 625000 erzeugte Dreiecke (dazu 250 je KB Text)";
  const std::string log = LogText();
  ASSERT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos);
  // The Sphere after the refused Extrusions still fits and is drawn.
  EXPECT_GT(model->Account().HeldGenerated(), 0.0);

  ResetForNextCase();
  std::string parts;
  for (int i = 0; i < 1000; ++i) {
    parts += "Transform { translation " + std::to_string(i) + " 0 0 children [ Shape { geometry Sphere { } } "
             "Shape { geometry Cylinder { } } Shape { geometry Box { } } ] }\n";
  }
  Load(parts);
  EXPECT_EQ(LogText().find("Geometrie:"), std::string::npos) << LogText();
  EXPECT_EQ(model->Drawn().shapes, 3000u);
}

// A part used in several places is compiled once into a list of its own and
// drawn wherever it is placed, first frame and replay alike; a part that holds
// a LOD is drawn in place.
TEST_F(DrawingBudgetTest, SharedPartsAreDrawnFromTheirOwnList) {
  Load(
      "DEF T Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 0.05 0 0, 0 0.05 0 ] }"
      " coordIndex [ 0 1 2 -1 ] } }\n"
      "DEF P Group { children [ USE T Transform { translation 0.1 0 0 children USE T } ] }\n"
      "Transform { translation 0 0.5 0 children USE P }\n"
      "DEF L Group { children LOD { level USE T } }\n"
      "Transform { translation 0 -0.5 0 children USE L }\n");
  const Node* shape = model->Roots()[0];
  const Node* pair = model->Roots()[1];
  const Node* withLod = model->Roots()[3];
  const auto first = CaptureFeedback([&] { model->Draw(); });
  EXPECT_NE(shape->sharedList, 0u);
  EXPECT_NE(pair->sharedList, 0u);
  EXPECT_EQ(withLod->sharedList, 0u);
  const float corners[][2] = {{0, 0}, {0, 0}, {0.1f, 0}, {0, 0.5f}, {0.1f, 0.5f}, {0, 0}, {0, -0.5f}};
  ASSERT_EQ(first.size(), std::size(corners));
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(Lowest(first[i], 0), corners[i][0], 1e-4) << i;
    EXPECT_NEAR(Lowest(first[i], 1), corners[i][1], 1e-4) << i;
  }
  const auto replay = CaptureFeedback([&] { model->Draw(); });
  ASSERT_EQ(replay.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(Lowest(replay[i], 0), Lowest(first[i], 0)) << i;
    EXPECT_EQ(Lowest(replay[i], 1), Lowest(first[i], 1)) << i;
  }
}

}  // namespace
}  // namespace zov
