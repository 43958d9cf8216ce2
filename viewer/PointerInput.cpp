/*
 * Routes pointer presses, drags, releases and hovering to the pointing sensors of the current
 * model's World. A press that picks a sensing group keeps it as held, together with the inverse of
 * its placement. Later drag rays are therefore given in that group's local coordinates. Hover
 * tracks the group under the free pointer and tells sensors when the pointer enters or leaves.
 * Release ends the hold and tells the sensors whether the pointer is still over the group. For an
 * Anchor it also requests the first url. ResetPointer clears both held and overGroup.
 */
#include "viewer/PointerInput.h"

#include "reader/Model.h"
#include "scene/AnchorNode.h"
#include "scene/runtime/PointingSensorNode.h"
#include "scene/runtime/World.h"
#include "viewer/Picking.h"
#include "viewer/Viewer.h"

namespace zov {

namespace {

GroupingNode* held = nullptr;
GroupingNode* overGroup = nullptr;
// Computed once per press; every drag reuses it.
Placement heldInverse;  // model coordinates to those of the held group's children

World* WorldWithTargets() {
  // Without a model or without pointing targets, every routine here does nothing or returns false.
  if (!currentModel || !currentModel->Runtime().HasPointingTargets()) return nullptr;
  return &currentModel->Runtime();
}

Placement ToGroup(const GroupingNode& group) {
  Placement placement;
  FindPlacementOf(currentModel->Roots(), group, placement);
  return InversePlacement(placement);
}

Vec3d Local(const Placement& inverse, const Point3& p) { return inverse.Point(p[0], p[1], p[2]); }

void TellOver(World& world, GroupingNode* group, const Point3& point) {
  // The local point is taken in the new group's frame and is used for both the leave and the enter
  // events; with no group it is zero.
  const Vec3d local = group != nullptr ? Local(ToGroup(*group), point) : Vec3d{};
  world.RunInput([&](EventCascade& cascade) {
    // Leaving is reported only on a change of group, but Over(true) is sent again even when the
    // group stays the same.
    if (overGroup != nullptr && overGroup != group)
      for (PointingSensorNode* sensor : world.SensorsOf(*overGroup)) sensor->Over(cascade, false, local);
    if (group != nullptr)
      for (PointingSensorNode* sensor : world.SensorsOf(*group)) sensor->Over(cascade, true, local);
  });
  overGroup = group;
}

}  // namespace

bool PointerPress(int x, int y) {
  World* world = WorldWithTargets();
  if (world == nullptr) return false;
  const PickHit hit = PickAt(*currentModel, x, y);
  // A miss, or a hit without a sensing group, returns false, leaving the view to the motion
  // callback.
  if (hit.group == nullptr) return false;
  held = hit.group;
  heldInverse = ToGroup(*held);
  const Vec3d local = Local(heldInverse, hit.point);
  world->RunInput([&](EventCascade& cascade) {
    for (PointingSensorNode* sensor : world->SensorsOf(*held)) sensor->Press(cascade, local);
  });
  return true;
}

bool PointerHeld() { return held != nullptr; }

void PointerDrag(int x, int y) {
  World* world = WorldWithTargets();
  if (world == nullptr || held == nullptr) return;
  Point3 nearPoint, farPoint;
  RayThroughPixel(x, y, nearPoint, farPoint);
  PointerRay ray;
  ray.origin = Local(heldInverse, nearPoint);
  const Vec3d far = Local(heldInverse, farPoint);
  // The direction runs from the near-plane point to the far-plane point and is not normalised.
  for (int i = 0; i < 3; ++i) ray.direction[i] = far[i] - ray.origin[i];
  world->RunInput([&](EventCascade& cascade) {
    for (PointingSensorNode* sensor : world->SensorsOf(*held)) sensor->Drag(cascade, ray);
  });
}

void PointerRelease(int x, int y) {
  World* world = WorldWithTargets();
  GroupingNode* group = held;
  // The hold ends first, so it ends even when there is no world.
  held = nullptr;
  if (world == nullptr || group == nullptr) return;
  // The pixel is picked again to decide whether the release counts as over the held group.
  const bool over = PickAt(*currentModel, x, y).group == group;
  world->RunInput([&](EventCascade& cascade) {
    for (PointingSensorNode* sensor : world->SensorsOf(*group)) sensor->Release(cascade, over);
  });
  const auto* anchor = dynamic_cast<const AnchorNode*>(group);
  if (over && anchor != nullptr && !anchor->url.empty()) world->RequestLoad(anchor->url.front());
}

bool PointerHover(int x, int y) {
  World* world = WorldWithTargets();
  if (world == nullptr || held != nullptr) return false;
  const PickHit hit = PickAt(*currentModel, x, y);
  // When the pointer is over no group now and was over none before, there is nothing to tell. In
  // every other case true is returned, even when the group is unchanged.
  if (hit.group == nullptr && overGroup == nullptr) return false;
  TellOver(*world, hit.group, hit.point);
  return true;
}

void ResetPointer() {
  held = nullptr;
  overGroup = nullptr;
}

}  // namespace zov
