// Reading Group, Transform, Shape and children lists with DEF, USE and
// WorldInfo into a scene graph.
#include "common/MatrixProbe.h"
#include "common/TestSupport.h"
#include "reader/Model.h"
#include "scene/ShapeNode.h"
#include "scene/TransformNode.h"

namespace zov {
namespace {

// Each test writes its VRML body after the version header into m.wrl and keeps the loaded Model in
// `model`, so Root and Child always look at the model of the most recent Load.
class GroupingReaderTest : public GlTest {
 protected:
  // Load replaces any earlier model, so a reference or node pointer from a previous Load must not
  // be used after the next one.
  Model& Load(const std::string& body) {
    WriteFile("m.wrl", "#VRML V2.0 utf8\n" + body);
    model = std::make_unique<Model>("m.wrl");
    return *model;
  }
  // The top-level node is cast to GroupingNode without a type check, so tests call Root only where
  // the file's top nodes are Group or Transform; an index past the end fails the expectation and
  // yields null.
  GroupingNode* Root(std::size_t i) {
    EXPECT_LT(i, model->Roots().size());
    return i < model->Roots().size() ? static_cast<GroupingNode*>(model->Roots()[i]) : nullptr;
  }
  // childCount is the number of entries the reader filled in, and i is checked against it before
  // the entry of children is read.
  static Node* Child(GroupingNode* parent, int i) {
    EXPECT_LT(i, parent->childCount);
    return parent->children[static_cast<std::size_t>(i)];
  }
  std::unique_ptr<Model> model;
};

// Unnamed nodes are named with a counter in file order: the outer Transform gets 0 and its first
// Shape 1. The five nodes are the Transform, the Shape, the Group, its Shape and the empty
// Transform.
TEST_F(GroupingReaderTest, ChildrenInFileOrderWithGeneratedNames) {
  Load("Transform { children [ Shape { } Group { children Shape { } } Transform { } ] }");
  GroupingNode* top = Root(0);
  ASSERT_EQ(top->childCount, 3);
  EXPECT_EQ(top->name, "zov_InstanceName_0");
  EXPECT_EQ(Child(top, 0)->type, kShapeType);
  EXPECT_EQ(Child(top, 0)->name, "zov_InstanceName_1");
  EXPECT_EQ(Child(top, 1)->type, kGroupType);
  EXPECT_EQ(Child(top, 2)->type, kTransformType);
  auto* inner = static_cast<GroupingNode*>(Child(top, 1));
  ASSERT_EQ(inner->childCount, 1);  // a single node without brackets
  EXPECT_EQ(Child(inner, 0)->type, kShapeType);
  EXPECT_EQ(model->NodeCount(), 5);
  // Index 0 of the registry holds the top Transform, so a node is registered before any child it
  // contains.
  EXPECT_EQ(model->Registry()[0], top);  // a parent precedes its descendants
}

TEST_F(GroupingReaderTest, DefAndUseShareOneNode) {
  // S is defined twice and each USE S refers to the DEF just before it; USE Nobody names no node
  // and adds no child, giving four children and three nodes: the Group and two Shapes.
  Load("Group { children [ DEF S Shape { } USE S DEF S Shape { } USE S USE Nobody ] }");
  GroupingNode* group = Root(0);
  ASSERT_EQ(group->childCount, 4);
  EXPECT_EQ(Child(group, 0), Child(group, 1));
  EXPECT_EQ(Child(group, 2), Child(group, 3));  // a name given twice refers to the later node
  EXPECT_NE(Child(group, 0), Child(group, 2));
  EXPECT_EQ(model->NodeCount(), 3);
  EXPECT_EQ(Child(group, 0)->name, "S");
}

TEST_F(GroupingReaderTest, CyclicUseIsRefusedAndReadingGoesOn) {
  // USE A inside A's own body and USE B inside B's body are refused because those nodes are still
  // being read; the USE B after B's closing bracket is accepted.
  Load("Group { children DEF A Transform { children [\n"
       "  USE A\n"
       "  DEF B Group { children [ USE A USE B DEF S Shape { } ] }\n"
       "  USE B\n"
       "] } }\n");
  ASSERT_EQ(Root(0)->childCount, 1);
  auto* a = static_cast<GroupingNode*>(Child(Root(0), 0));
  EXPECT_EQ(a->name, "A");
  ASSERT_EQ(a->childCount, 2);  // B and, once B is complete, USE B again
  auto* b = static_cast<GroupingNode*>(Child(a, 0));
  EXPECT_EQ(Child(a, 1), b);
  ASSERT_EQ(b->childCount, 1);
  EXPECT_EQ(Child(b, 0)->name, "S");
  model->Draw();  // terminates
}

// Both names share a 49-character prefix, so only a comparison of the whole name sends each USE to
// its own DEF; the stored name is also kept in full.
TEST_F(GroupingReaderTest, LongDefNamesAreComparedWhole) {
  const std::string first = std::string(49, 'n') + "_eins";
  const std::string second = std::string(49, 'n') + "_zwei";
  Load("Group { children [ DEF " + first + " Shape { } DEF " + second + " Shape { } USE " + first + " USE " +
       second + " ] }");
  GroupingNode* group = Root(0);
  ASSERT_EQ(group->childCount, 4);
  EXPECT_EQ(Child(group, 0), Child(group, 2));
  EXPECT_EQ(Child(group, 1), Child(group, 3));
  EXPECT_EQ(Child(group, 0)->name, first);
}

TEST_F(GroupingReaderTest, UnsupportedNodesArePassedOverButTheirShapesAppear) {
  // WorldInfo and Sound leave nothing, StaticGroup's Shape is taken into the parent in its place,
  // and Collision keeps only its children; the four nodes are the Group, the Shape, the Collision
  // group and its Transform.
  Load("Group { children [\n"
       "  WorldInfo { info [ \"a\" \"b\" ] title \"Shape Group\" }\n"
       "  StaticGroup { children [ Shape { } ] }\n"
       "  Sound { source AudioClip { url \"x.wav\" } }\n"
       "  Collision { proxy Transform { children Shape { } } children [ Transform { } ] }\n"
       "] }\n");
  GroupingNode* group = Root(0);
  ASSERT_EQ(group->childCount, 2);
  EXPECT_EQ(Child(group, 0)->type, kShapeType);
  ASSERT_EQ(Child(group, 1)->type, kGroupType);  // Collision is read as a Group
  auto* collision = static_cast<GroupingNode*>(Child(group, 1));
  ASSERT_EQ(collision->childCount, 1);  // its proxy is never drawn
  EXPECT_EQ(Child(collision, 0)->type, kTransformType);
  EXPECT_EQ(model->NodeCount(), 4);  // WorldInfo makes no node
}

TEST_F(GroupingReaderTest, EmptyBodiesAndEmptyListsLetReadingGoOn) {
  // An empty children list followed by another field still lets translation be read, and "Group
  // {}" without a space inside the braces is accepted.
  Load("Group {}\n"
       "Transform { children [] translation 1 2 3 }\n"
       "Group { children [ Group {} Shape {} ] }\n");
  ASSERT_EQ(model->Roots().size(), 3u);
  EXPECT_EQ(Root(0)->childCount, 0);
  auto* transform = static_cast<TransformNode*>(Root(1));
  EXPECT_EQ(transform->childCount, 0);
  EXPECT_TRUE(transform->hasTranslation);
  EXPECT_EQ(transform->translation.z, 3.0f);
  EXPECT_EQ(Root(2)->childCount, 2);
}

TEST_F(GroupingReaderTest, TransformFieldsAreReadInAnyOrderBboxPassedOver) {
  // rotation is given in radians and stored in degrees (3.14159265 becomes 180), rotationD is
  // taken as degrees directly (90 stays 90), and bboxSize and bboxCenter are read past.
  Load("Transform { bboxSize 1 1 1 translation 1 2 3 rotation 0 0 1 3.14159265 center 1, 0, 0\n"
       "  scale 2 2 2 scaleOrientation 0 1 0 1.5707963 bboxCenter 9 9 9 }\n"
       "Transform { rotationD 0 1 0 90 }\n");
  auto* t = static_cast<TransformNode*>(Root(0));
  EXPECT_EQ(t->translation.x, 1.0f);
  EXPECT_EQ(t->translation.y, 2.0f);
  EXPECT_NEAR(t->rotationAngle, 180.0f, 1e-4);
  EXPECT_EQ(t->rotationAxis.z, 1.0f);
  EXPECT_EQ(t->center.x, 1.0f);  // commas glued to numbers are allowed
  EXPECT_NEAR(t->scaleOrientationAngle, 90.0f, 1e-4);
  // This load is expected to leave GL_NORMALIZE enabled, which the scale 2 2 2 needs so that lit
  // normals keep unit length.
  EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
  EXPECT_EQ(static_cast<TransformNode*>(Root(1))->rotationAngle, 90.0f);
}

TEST_F(GroupingReaderTest, ReadTransformPlacesAShapeLikeTheComposition) {
  Load("Transform { translation 1 2 3 rotationD 0 0 1 90 children [ Shape { } ] }");
  auto* shape = static_cast<ShapeNode*>(Child(Root(0), 0));
  // The probe stands in for the shape's geometry and records the model-view matrix each time it is
  // drawn.
  MatrixProbe probe;
  shape->geometry = &probe;
  shape->hasGeometry = true;
  // Starting from identity makes the recorded matrix the Transform's own composition: translate
  // times rotate, so a vertex is rotated 90 degrees about z first and then moved by 1 2 3.
  glLoadIdentity();
  model->Draw();
  ASSERT_EQ(probe.seen.size(), 1u);
  const Matrix4 expected = Multiply(Translation(1, 2, 3), Rotation(90, 0, 0, 1));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(probe.seen[0][i], expected[i], 1e-5);
  model->Draw();  // replayed from the display list, not drawn again
  EXPECT_EQ(probe.seen.size(), 1u);
}

TEST_F(GroupingReaderTest, EveryChildIsKept) {
  // 39 Shapes plus the named Transform make 40 children, the last at index 39, and the log must
  // not hold any line containing "erreicht".
  std::string list;
  for (int i = 0; i < 39; ++i) list += "Shape { } ";
  Load("Group { children [ " + list + "DEF Last Transform { } ] }");
  ASSERT_EQ(Root(0)->childCount, 40);
  EXPECT_EQ(Child(Root(0), 39)->name, "Last");
  EXPECT_EQ(LogText().find("erreicht"), std::string::npos);
}

TEST_F(GroupingReaderTest, DeepNestingIsBoundedAndDoesNotCrash) {
  // 20000 open Groups followed by 20000 closings must still load as one root and draw without
  // running out of stack.
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "Group { children [ ";
  for (int i = 0; i < 20000; ++i) text += "] } ";
  Load(text);
  ASSERT_EQ(model->Roots().size(), 1u);
  model->Draw();
}

TEST_F(GroupingReaderTest, TruncatedFileEndsAllOpenBodiesQuietly) {
  // The file ends inside the Shape's body; the open Shape, Group and Transform are ended at end of
  // file, so the Transform still holds its one Group.
  Load("Transform { translation 1 2 3 children [ Group { children [ Shape {");
  ASSERT_EQ(model->Roots().size(), 1u);
  EXPECT_EQ(Root(0)->childCount, 1);
}

}  // namespace
}  // namespace zov
