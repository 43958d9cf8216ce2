// Normals supplied by the file, as exporters write them: through normalIndex,
// one per point, one per corner position, and a normalIndex that points past
// the data. Each quad must be drawn whole, every corner with the normal the
// file meant (read back through lighting in feedback mode).
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "reader/Model.h"

namespace zov {
namespace {

using Normal = std::array<float, 3>;

// The quad's points, in the order the fixtures list them.
const std::array<std::array<float, 2>, 4> kPoints{
    {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

int PointAt(const FeedbackVertex& v) {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(v.position[0] - kPoints[i][0]) < 1e-3f &&
        std::fabs(v.position[1] - kPoints[i][1]) < 1e-3f) {
      return i;
    }
  }
  return -1;
}

bool Near(const std::array<float, 4>& colour, const Normal& n) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(colour[i] - n[i]) > 2e-3f) return false;
  }
  return true;
}

using SuppliedNormalsTest = GlTest;

TEST_F(SuppliedNormalsTest, EveryQuadIsDrawnWithTheNormalsItsFileMeans) {
  const Normal shared{0.6f, 0, 0.8f}, a{0.6f, 0, 0.8f}, b{0, 0.6f, 0.8f}, c{0.8f, 0, 0.6f}, d{0, 0.8f, 0.6f};
  const Normal generated{0, 0, 1};
  const struct {
    const char* fixture;
    std::array<Normal, 4> byPoint;  // the normal each point must be drawn with
    bool logged;
  } cases[] = {
      {"normals/shared-normal-index.wrl", {shared, shared, shared, shared}, false},
      {"normals/normal-per-point.wrl", {a, b, c, d}, false},
      // coordIndex 1 2 3 0: position 0 is point 1, and so on.
      {"normals/normal-per-corner.wrl", {d, a, b, c}, false},
      {"normals/normal-index-past-data.wrl", {generated, generated, generated, generated}, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.fixture);
    ResetForNextCase();
    Model model(FixturePath(test.fixture));
    const auto vertices = PolygonVertices(CaptureFeedback([&] { model.Draw(); }, true));
    ASSERT_GE(vertices.size(), 6u) << "the quad is drawn";
    std::array<bool, 4> seen{};
    for (const auto& v : vertices) {
      const int point = PointAt(v);
      ASSERT_GE(point, 0);
      seen[point] = true;
      EXPECT_TRUE(Near(v.color, test.byPoint[point]))
          << "point " << point << " lit as " << v.color[0] << " " << v.color[1] << " " << v.color[2];
    }
    for (bool s : seen) EXPECT_TRUE(s);
    const std::string log = LogText();
    const std::string line =
        "Dieses Modell (" + model.Path() +
        "): 1 Flaechen verweisen auf fehlende Normalen und werden mit berechneten Normalen "
        "gezeichnet.";
    EXPECT_EQ(log.find(line) != std::string::npos, test.logged) << log;
    EXPECT_EQ(log.find("nicht gezeichnet"), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace zov
