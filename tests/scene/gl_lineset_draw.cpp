// What a line set sends to OpenGL: one line strip per polyline in its
// appearance's grey, per-vertex or per-polyline colours.
#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "scene/IndexedLineSetNode.h"
#include "scene/VertexDataNode.h"

namespace zov {
namespace {

using LineSetDrawTest = GlTest;

struct Lines {
  VertexDataNode coords, colors;
  IndexedLineSetNode set;
  Lines(const std::vector<std::int32_t>& index, int mode) {
    const std::vector<float> points{0, 0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0};
    const std::vector<float> rgb{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0};
    coords.SetValues(points.data(), 12);
    colors.SetValues(rgb.data(), 12);
    set.SetCoord(coords);
    set.SetCoordIndex(index.data(), static_cast<std::int32_t>(index.size()));
    if (mode != 0) set.SetColor(colors);
    set.colorPerVertex = mode == 10;
    set.Prepare();
  }
};

// Each line segment of the feedback, as the colours of its two ends.
std::vector<std::vector<float>> SegmentColors(IndexedLineSetNode& set) {
  std::vector<std::vector<float>> result;
  for (const auto& p : CaptureFeedback([&] { set.Draw(); })) {
    EXPECT_EQ(p.vertices.size(), 2u);
    result.push_back({p.vertices[0].color[0], p.vertices[0].color[1], p.vertices[0].color[2],
                      p.vertices[1].color[0], p.vertices[1].color[1], p.vertices[1].color[2]});
  }
  return result;
}

TEST_F(LineSetDrawTest, ThreeColourModes) {
  using S = std::vector<std::vector<float>>;
  const float g = 0.8f;
  // Polylines 0-1-2, an empty one, then 3-0: per polyline the empty one uses
  // up colour entry 1, so the last takes entry 2.
  const std::vector<std::int32_t> index{0, 1, 2, -1, -1, 3, 0};
  Lines grey(index, 0);
  EXPECT_EQ(SegmentColors(grey.set), (S{{g, g, g, g, g, g}, {g, g, g, g, g, g}, {g, g, g, g, g, g}}));
  Lines perVertex(index, 10);
  EXPECT_EQ(SegmentColors(perVertex.set), (S{{1, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 1}, {1, 1, 0, 1, 0, 0}}));
  Lines perLine(index, 20);
  EXPECT_EQ(SegmentColors(perLine.set), (S{{1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 1}}));
}

TEST_F(LineSetDrawTest, StateAfterwardsAndWhatDrawsNothing) {
  Lines single({1, -1}, 0);  // one entry: nothing visible
  IndexedLineSetNode empty;  // no coordinates
  empty.Prepare();
  for (IndexedLineSetNode* set : {&single.set, &empty}) {
    glEnable(GL_TEXTURE_2D);
    glFrontFace(GL_CW);
    glColor3f(0, 0, 0);
    EXPECT_TRUE(CaptureFeedback([&] { set->Draw(); }).empty());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW);
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[1], 0.8f);
  }
}

TEST_F(LineSetDrawTest, PolylinesReferringToMissingDataAreLeftOut) {
  Lines points({0, 1, -1, 2, 9, -1, 3, 0}, 0);
  EXPECT_EQ(points.set.DroppedFaceCount(), 1);
  EXPECT_EQ(CaptureFeedback([&] { points.set.Draw(); }).size(), 2u);
  Lines colours({0, 1, -1, 2, 3, -1, 3, 0, -1, 1, 2}, 20);  // four polylines, four colours
  EXPECT_EQ(colours.set.DroppedFaceCount(), 0);
  const std::vector<std::int32_t> short_list{3, 9};
  Lines missing({0, 1, -1, 2, 3, -1, 3, 0}, 0);
  missing.set.SetColor(missing.colors);
  missing.set.SetColorIndex(short_list.data(), 2);
  missing.set.colorPerVertex = false;
  missing.set.Prepare();
  EXPECT_EQ(missing.set.DroppedFaceCount(), 2);  // colour 9 does not exist, the third has none
  EXPECT_EQ(SegmentColors(missing.set), (std::vector<std::vector<float>>{{1, 1, 0, 1, 1, 0}}));
  missing.set.ReportDroppedFaces("l.wrl");
  EXPECT_EQ(LogText(),  // the log's first line, so without a break before it
            "Dieses Modell (l.wrl) ist fehlerhaft.\n2 Linienzuege verweisen auf fehlende Daten und werden nicht "
            "gezeichnet.");
}

}  // namespace
}  // namespace zov
