// Reading IndexedFaceSet, IndexedLineSet and their vertex data and index
// lists from model files, end to end through the Model.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/IndexedLineSetNode.h"
#include "scene/ShapeNode.h"
#include "scene/VertexDataNode.h"
#include "support/MessageLog.h"

namespace zov {
namespace {

class GeometryReaderTest : public GlTest {
 protected:
  // Loads a model whose single Shape has the given geometry value, with the
  // given lines before the Group.
  Model& Load(const std::string& geometry, const std::string& head = "") {
    WriteFile("m.wrl", "#VRML V2.0 utf8\n" + head + "Group { children [ Shape { geometry " + geometry + " } ] }\n");
    model = std::make_unique<Model>("m.wrl");
    return *model;
  }
  GeometryNode* Geometry() const {
    for (Node* node : model->Registry()) {
      if (auto* shape = dynamic_cast<ShapeNode*>(node)) return shape->geometry;
    }
    return nullptr;
  }
  IndexedFaceSetNode* FaceSet() const { return dynamic_cast<IndexedFaceSetNode*>(Geometry()); }
  std::vector<VertexDataNode*> VertexData() const {
    std::vector<VertexDataNode*> found;
    for (Node* node : model->Registry()) {
      if (auto* data = dynamic_cast<VertexDataNode*>(node)) found.push_back(data);
    }
    return found;
  }
  std::string LogAfterLoad() const {
    const std::string text = LogText();
    const std::string opening = "Lade VRML 2.0 - Datei: '" + model->Path() + "'";
    EXPECT_EQ(text.rfind(opening, 0), 0u) << text;
    return text.substr(opening.size());
  }

  std::unique_ptr<Model> model;
};

std::string Numbers(int count, const char* value) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(value) + " ";
  return text;
}

TEST_F(GeometryReaderTest, FaceSetFieldsReachTheNode) {
  Load(
      "IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0 , 0 1 0 ] }\n"
      "  texCoord TextureCoordinate { point [ 0 0 1 0 0 1 ] }\n"
      "  coordIndex [ 0 1 2 -1 0 2 1 -1 ] normalIndex [ 5 6 7 ] ccw TRUE normalPerVertex FALSE\n"
      "  colorPerVertex FALSE solid FALSE creaseAngle 0.5 }");
  IndexedFaceSetNode* set = FaceSet();
  ASSERT_NE(set, nullptr);
  const auto data = VertexData();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0]->type, kCoordinateType);
  EXPECT_EQ(data[0]->values, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(data[1]->type, kTextureCoordinateType);
  EXPECT_EQ(data[1]->EntryCount(2), 3);
  EXPECT_EQ(set->coord, data[0]->Data());
  EXPECT_EQ(set->texCoord, data[1]->Data());
  EXPECT_EQ(set->coordIndex, (std::vector<std::int32_t>{0, 1, 2, -1, 0, 2, 1, -1}));
  EXPECT_EQ(set->normalIndex, (std::vector<std::int32_t>{5, 6, 7}));
  EXPECT_FALSE(set->hasNormal);  // without a Normal node the index list selects nothing
  EXPECT_TRUE(set->ccw);
  EXPECT_FALSE(set->normalPerVertex);
  EXPECT_FALSE(set->colorPerVertex);
  EXPECT_FLOAT_EQ(set->creaseAngle, 0.5f);
  EXPECT_EQ(set->drawMode, 7);  // prepared after the body
}

TEST_F(GeometryReaderTest, CommasAndBracketsInEveryForm) {
  struct Case {
    const char* list;
    std::vector<float> values;
  };
  const Case cases[] = {
      {"[ 0 0 0, 1 0 0, 0 1 0 ]", {0, 0, 0, 1, 0, 0, 0, 1, 0}},
      {"[ 0 0 0 , 1 0 0 , 0 1 0 ]", {0, 0, 0, 1, 0, 0, 0, 1, 0}},
      {"[0 0 0, 1 0 0, 0 1 0]", {0, 0, 0, 1, 0, 0, 0, 1, 0}},
      {"[ 1 , 2 , 3 ]", {1, 2, 3}},            // a comma between components
      {"[ 1 2 3 4 5 ]", {1, 2, 3}},            // an incomplete last entry is dropped
      {"[ 1 2 x 3 # a comment 9\n ]", {1, 2, 3}},  // words and comments are passed over
      {"[]", {}},
      {"[ ]", {}},
      {"4 5 6", {4, 5, 6}},  // a single entry without brackets
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Load(std::string("IndexedFaceSet { coord Coordinate { point ") + c.list + " } coordIndex [ 0 ] ccw FALSE }");
    ASSERT_EQ(VertexData().size(), 1u);
    EXPECT_EQ(VertexData()[0]->values, c.values);
    EXPECT_FALSE(FaceSet()->ccw);  // the field after the node is still read
  }
}

TEST_F(GeometryReaderTest, IndexListsInEveryForm) {
  struct Case {
    const char* list;
    std::vector<std::int32_t> entries;
  };
  const Case cases[] = {
      {"[ 0 1 2 -1 3 4 5 -1 ]", {0, 1, 2, -1, 3, 4, 5, -1}},
      {"[ 0, 1, 2, -1, 3 , 4 ]", {0, 1, 2, -1, 3, 4}},
      {"[0, 1, 2, -1]", {0, 1, 2, -1}},
      {"[ 0 1 # not 7\n 2 x -1 ]", {0, 1, 2, -1}},
      {"[]", {}},
      {"[ ]", {}},
      {"3", {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Load(std::string("IndexedFaceSet { coordIndex ") + c.list + " ccw FALSE }");
    EXPECT_EQ(FaceSet()->coordIndex, c.entries);
    EXPECT_TRUE(FaceSet()->hasCoordIndex);
    EXPECT_FALSE(FaceSet()->ccw);
    Load(std::string("IndexedFaceSet { normalIndex ") + c.list + " ccw FALSE }");
    EXPECT_EQ(FaceSet()->normalIndex, c.entries);
    EXPECT_TRUE(FaceSet()->hasNormalIndex);
    EXPECT_FALSE(FaceSet()->ccw);
  }
}

TEST_F(GeometryReaderTest, LongListsAreKeptWhole) {
  struct Case {
    std::string geometry;
    std::size_t stored;
  };
  const Case cases[] = {
      {"coordIndex [ " + Numbers(25000, "7") + "]", 25000},
      {"coord Coordinate { point [ " + Numbers(10000, "1 2 3,") + "] }", 30000},
      {"texCoord TextureCoordinate { point [ " + Numbers(8000, "1 2") + "] }", 16000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ResetMessageLog();
    Load("IndexedFaceSet { " + c.geometry + " ccw FALSE }");
    const auto data = VertexData();
    const std::size_t stored = data.empty() ? FaceSet()->coordIndex.size() : data[0]->values.size();
    EXPECT_EQ(stored, c.stored);
    EXPECT_FALSE(FaceSet()->ccw);
    EXPECT_EQ(LogAfterLoad().find("zu komplex"), std::string::npos);
  }
}

// A USE hands a vertex-data node over by its own kind, whatever field it
// stands in; a node of the wrong kind written in a field is passed over.
TEST_F(GeometryReaderTest, VertexDataByKind) {
  Load(
      "IndexedFaceSet { color DEF C Color { color [ 1 0 0 ] } coord USE C\n"
      "  normal Coordinate { point [ 1 2 3 ] } texCoord USE NOBODY coordIndex [ 0 ] }");
  IndexedFaceSetNode* set = FaceSet();
  EXPECT_TRUE(set->hasColor);
  EXPECT_FALSE(set->hasCoord);
  EXPECT_FALSE(set->hasNormal);
  EXPECT_FALSE(set->hasTexCoord);
  EXPECT_EQ(VertexData().size(), 1u);
  EXPECT_EQ(set->drawMode, 0);
}

TEST_F(GeometryReaderTest, SharedCoordinatesServeEveryUser) {
  WriteFile("m.wrl",
            "#VRML V2.0 utf8\nGroup { children [\n"
            " Shape { geometry IndexedFaceSet { coord DEF P Coordinate { point [ 0 0 0 1 0 0 0 1 0 ] } "
            "coordIndex [ 0 1 2 ] } }\n"
            " Shape { geometry IndexedLineSet { coord USE P coordIndex [ 0 1 2 ] } } ] }\n");
  model = std::make_unique<Model>("m.wrl");
  std::vector<IndexedFaceSetNode*> sets;
  for (Node* node : model->Registry()) {
    if (auto* set = dynamic_cast<IndexedFaceSetNode*>(node)) sets.push_back(set);
  }
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0]->coord, sets[1]->coord);
  EXPECT_EQ(sets[1]->type, kIndexedLineSetType);
  EXPECT_EQ(VertexData().size(), 1u);
}

TEST_F(GeometryReaderTest, ConvexFalseNeedsTessellation) {
  Load("IndexedFaceSet { convex FALSE }");
  EXPECT_FALSE(FaceSet()->convex);
  Load("IndexedFaceSet { convex FALSE }", "#zov:NoTesselation\n");
  EXPECT_TRUE(FaceSet()->convex);
}

TEST_F(GeometryReaderTest, EmptyBodies) {
  Load("IndexedFaceSet {}");
  ASSERT_NE(FaceSet(), nullptr);
  EXPECT_EQ(FaceSet()->drawMode, 0);
  for (const char* body : {"{}", "{ }", "{ # nothing\n }"}) {
    SCOPED_TRACE(body);
    Load(std::string("IndexedFaceSet { coord Coordinate ") + body + " coordIndex [ 0 ] ccw FALSE }");
    ASSERT_EQ(VertexData().size(), 1u);
    EXPECT_EQ(VertexData()[0]->valueCount, 0);
    EXPECT_TRUE(FaceSet()->hasCoord);
    EXPECT_FALSE(FaceSet()->ccw);
    EXPECT_EQ(FaceSet()->DroppedFaceCount(), 1);
  }
  Load("IndexedFaceSet { coord Coordinate { # the points\n point [ 1 2 3 ] } }");
  EXPECT_EQ(VertexData()[0]->values, (std::vector<float>{1, 2, 3}));
}

TEST_F(GeometryReaderTest, LineSetReadsOnlyItsFields) {
  Load(
      "IndexedLineSet { coord Coordinate { point [ 0 0 0 0.5 0 0 0 0.5 0 ] } color Color { color [ 1 0 0 0 1 0 ] }\n"
      "  colorPerVertex FALSE ccw FALSE coordIndex [ 0 1 -1 1 2 ] }");
  auto* lines = dynamic_cast<IndexedLineSetNode*>(Geometry());
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->drawMode, 20);
  EXPECT_TRUE(lines->ccw);
  const auto primitives = CaptureFeedback([&] { model->Draw(); });
  ASSERT_EQ(primitives.size(), 2u);
  EXPECT_EQ(primitives[0].vertices[0].color[0], 1.0f);
  EXPECT_EQ(primitives[1].vertices[0].color[1], 1.0f);
}

// Faces whose indices address missing data are left out of the drawing and
// reported once per set in the log.
TEST_F(GeometryReaderTest, FacesWithMissingDataAreReportedAndLeftOut) {
  Load(
      "IndexedFaceSet { coord Coordinate { point [ 0 0 0 0.5 0 0 0 0.5 0 ] }\n"
      "  coordIndex [ 0 1 2 -1 0 1 3 -1 2 1 0 -1 5 5 5 ] }");
  EXPECT_EQ(LogAfterLoad(), "\nDieses Modell (" + model->Path() +
                                ") ist fehlerhaft.\n2 Flaechen verweisen auf fehlende Daten und werden nicht "
                                "gezeichnet.");
  EXPECT_EQ(CaptureFeedback([&] { model->Draw(); }).size(), 2u);
}

TEST_F(GeometryReaderTest, GeometryUseOfAnotherKindIsRefused) {
  Load("IndexedFaceSet { coord DEF P Coordinate { point [ 0 0 0 ] } } } Shape { geometry USE P");
  std::vector<const ShapeNode*> shapes;
  for (Node* node : model->Registry()) {
    if (auto* shape = dynamic_cast<ShapeNode*>(node)) shapes.push_back(shape);
  }
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_TRUE(shapes[0]->hasGeometry);   // the face set
  EXPECT_FALSE(shapes[1]->hasGeometry);  // USE of a Coordinate is refused
  EXPECT_EQ(shapes[1]->geometry, nullptr);
}

}  // namespace
}  // namespace zov

namespace zov {
namespace {

// Every kind of reference past the stored data, and a file that ends inside
// an index list: the faces in range draw, the others are counted and left
// out (the sanitizer build shows that nothing reads past the data).
TEST_F(GeometryReaderTest, FixtureWithMissingDataLoadsAndDraws) {
  model = std::make_unique<Model>(FixturePath("geometry/missing_data.wrl"));
  std::vector<int> dropped;
  for (Node* node : model->Registry()) {
    if (auto* set = dynamic_cast<IndexedFaceSetNode*>(node)) dropped.push_back(set->DroppedFaceCount());
  }
  // Colour 5 and normals past the fifth, point 7; per-face colours of faces
  // 1 and 2; point 9; point 99.
  EXPECT_EQ(dropped, (std::vector<int>{2, 2, 1, 1}));
  const auto primitives = CaptureFeedback([&] { model->Draw(); });
  // One triangle each from the first two sets, three line segments, and the
  // triangles of a triangle, another triangle and a quad from the last set.
  EXPECT_EQ(primitives.size(), 1u + 1u + 3u + 4u);
}

}  // namespace
}  // namespace zov
