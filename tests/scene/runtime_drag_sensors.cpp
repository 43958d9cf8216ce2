// The drag sensors without a window: a press, a drag and a release handed
// to PlaneSensor, CylinderSensor and SphereSensor move or turn a Transform
// through a route, within their limits, and autoOffset keeps where a drag
// ended for the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/TestSupport.h"
#include "scene/TransformNode.h"
#include "scene/runtime/PointingSensorNode.h"
#include "scene/runtime/World.h"

namespace zov {
namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kDegreesPerRadian = 57.29577951308232;

// A world with one sensor routed to one Transform.
struct Rig {
  explicit Rig(PointingKind kind) : sensor(kind) {}
  void Connect(const char* eventOut, const char* eventIn) {
    std::string problem;
    ASSERT_TRUE(world.AddRoute(sensor, eventOut, target, eventIn, problem)) << problem;
    world.AddRuntimeNode(sensor);
    world.Start({&sensor, &target});
  }
  // A press at `hit`, a drag along the ray, a release.
  void Drag(const Vec3d& hit, const PointerRay& ray) {
    world.RunInput([&](EventCascade& cascade) { sensor.Press(cascade, hit); });
    world.RunInput([&](EventCascade& cascade) { sensor.Drag(cascade, ray); });
    world.RunInput([&](EventCascade& cascade) { sensor.Release(cascade, true); });
  }
  void ExpectTurn(double ax, double ay, double az, double radians) const {
    EXPECT_NEAR(target.rotationAxis.x, ax, 1e-5);
    EXPECT_NEAR(target.rotationAxis.y, ay, 1e-5);
    EXPECT_NEAR(target.rotationAxis.z, az, 1e-5);
    EXPECT_NEAR(target.rotationAngle, radians * kDegreesPerRadian, 1e-3);
  }

  PointingSensorNode sensor;
  TransformNode target;
  World world;  // last: it goes first, before the nodes its routes name
};

// Along -z through (x, y, 5), and downwards through (x, 5, z).
PointerRay Towards(double x, double y) { return {{x, y, 5}, {0, 0, -1}}; }
PointerRay Down(double x, double z) { return {{x, 5, z}, {0, -1, 0}}; }

using DragSensorTest = TempDirTest;

TEST_F(DragSensorTest, PlaneSensorMovesByTheDragWithinItsLimitsAndKeepsTheOffset) {
  const struct {
    const char* what;
    float minX, minY, maxX, maxY;
    double firstX, firstY, secondX, secondY;
  } cases[] = {
      // min > max: no limits. The first drag goes (2, 1), the second adds (1, 0).
      {"unlimited", 0, 0, -1, -1, 2, 1, 3, 1},
      {"within 0..1 and 0..0.5", 0, 0, 1, 0.5f, 1, 0.5, 1, 0.5},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    Rig rig(PointingKind::kPlane);
    rig.sensor.minPosition = {test.minX, test.minY};
    rig.sensor.maxPosition = {test.maxX, test.maxY};
    rig.Connect("translation_changed", "set_translation");
    rig.Drag({1, 1, 0}, Towards(3, 2));
    EXPECT_NEAR(rig.target.translation.x, test.firstX, 1e-6);
    EXPECT_NEAR(rig.target.translation.y, test.firstY, 1e-6);
    rig.Drag({0, 0, 0}, Towards(1, 0));
    EXPECT_NEAR(rig.target.translation.x, test.secondX, 1e-6);
    EXPECT_NEAR(rig.target.translation.y, test.secondY, 1e-6);
    EXPECT_EQ(rig.target.translation.z, 0.0f);
  }
}

// From +z to +x is a quarter turn about +y; maxAngle holds it at 0.5.
TEST_F(DragSensorTest, CylinderSensorTurnsAboutYWithinItsAngles) {
  Rig free(PointingKind::kCylinder);
  free.Connect("rotation_changed", "set_rotation");
  free.Drag({0, 0, 1}, Down(1, 0));
  free.ExpectTurn(0, 1, 0, kQuarterTurn);

  Rig held(PointingKind::kCylinder);
  held.sensor.minAngle = 0.0f;
  held.sensor.maxAngle = 0.5f;
  held.Connect("rotation_changed", "set_rotation");
  held.Drag({0, 0, 1}, Down(1, 0));
  held.ExpectTurn(0, 1, 0, 0.5);
}

// The ray through (1, 0) meets the unit sphere at +x: a quarter turn about
// +y from the first hit at +z; the second drag adds another to the offset.
TEST_F(DragSensorTest, SphereSensorTurnsFromTheFirstHitAndAddsTheOffset) {
  Rig rig(PointingKind::kSphere);
  rig.Connect("rotation_changed", "set_rotation");
  rig.Drag({0, 0, 1}, Towards(1, 0));
  rig.ExpectTurn(0, 1, 0, kQuarterTurn);
  rig.Drag({0, 0, 1}, Towards(1, 0));
  rig.ExpectTurn(0, 1, 0, 2 * kQuarterTurn);
}

}  // namespace
}  // namespace zov
