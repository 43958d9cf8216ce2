// Contents: finding the lights; the frame's prologue and scopes; choosing
// the lights of a place; setting up one OpenGL light.
#include "scene/SceneLights.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scene/DrawnChildren.h"
#include "scene/FramePlacement.h"
#include "scene/NodePlacement.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kMaxSlots = 8;  // GL_LIGHT0 to GL_LIGHT7 are numbered in a row
constexpr GLfloat kNoAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// The SceneLights between Begin and End, as Compiling returns it; null outside that span.
SceneLights* compiling = nullptr;

// value == value is false only for NaN, which counts as 0; any other value is clamped to [0, 1].
float Unit(float value) { return value == value ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// The PointLights and SpotLights of the drawn part of the scene, each
// wherever it is placed.
void FindGlobalLights(const std::vector<Node*>& roots, std::deque<PlacedLight>& placed,
                      std::vector<int>& global, bool& tooMany) {
  // The visitor returns false for lights and true for every other node, so grouping nodes are
  // entered. global holds indices into placed, which is a deque, so pushing onto it leaves
  // references to earlier entries valid.
  const bool whole = WalkPlaced(roots, kLightSearchBudget, WalkedChildren::kDrawn,
                                [&](const Node& node, const Placement& placement) {
                                  if (node.type != kPointLightType && node.type != kSpotLightType) return true;
                                  const auto& light = static_cast<const LightNode&>(node);
                                  // Lights that light only their group are added per scope by
                                  // OpenScope, not here.
                                  if (!light.on || light.lightsItsGroup) return false;
                                  // Past the cap the light is dropped; Prepare then reports this
                                  // once through RoomFor.
                                  if (global.size() >= kMaxConsideredLights) {
                                    tooMany = true;
                                    return false;
                                  }
                                  global.push_back(static_cast<int>(placed.size()));
                                  placed.push_back({&light, placement});
                                  return false;
                                });
  if (!whole) LogLine("Die Lichter des Modells wurden nur teilweise gesucht: es verwendet seine Knoten zu oft.");
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Where a point light stands and how far it reaches, in root coordinates
// (a scaled Transform scales the radius too).
std::array<double, 3> LocationOf(const PlacedLight& light) {
  const Vec3f& at = static_cast<const PointLightNode&>(*light.node).location;
  return light.placement.Point(at.x, at.y, at.z);
}

// The radius is laid along the light's x axis and measured after the linear part: under a
// Transform that scales x by 2, a radius of 10 reaches 20.
double ReachOf(const PlacedLight& light) {
  const float radius = static_cast<const PointLightNode&>(*light.node).radius;
  return Distance(light.placement.Direction(radius, 0.0, 0.0), {0.0, 0.0, 0.0});
}

// A light that reaches at least this far from its location covers the whole box.
double FarthestCorner(const Bounds& b, const std::array<double, 3>& from) {
  double farthest = 0.0;
  for (int corner = 0; corner < 8; ++corner) {
    const std::array<double, 3> p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                  corner & 4 ? b.max.z : b.min.z};
    farthest = std::max(farthest, Distance(p, from));
  }
  return farthest;
}

// The factor VRML97 divides a point light's intensity by: a + b d + c d^2,
// at least 1.
double Attenuation(const PointLightNode& light, double distance) {
  // Example: attenuation (1, 0, 0.01) at distance 10 gives 1 + 0 + 1 = 2, which halves the
  // strength; all zeros give max(1, 0) = 1.
  const Vec3f& a = light.attenuation;
  return std::max(1.0, a.x + a.y * distance + a.z * distance * distance);
}

}  // namespace

SceneLights* SceneLights::Compiling() { return compiling; }

// Starts from a default-constructed SceneLights, so lights, caches and reported flags from an
// earlier call do not carry over.
void SceneLights::Prepare(const std::vector<Node*>& roots, bool withHeadlight, bool directional,
                          bool pointLights) {
  *this = SceneLights();
  headlight = withHeadlight;
  hasDirectional = directional;
  bool tooMany = false;
  if (pointLights) FindGlobalLights(roots, placed, global, tooMany);
  if (tooMany) RoomFor(global);
  active = !headlight || !global.empty() || hasDirectional;
  if (!active) return;
  sceneBounds = ComputeSceneBounds(roots);
  GLint available = 0;
  glGetIntegerv(GL_MAX_LIGHTS, &available);
  firstSlot = headlight ? 1 : 0;
  // The driver's count is clamped to between 1 and 8, and slot 0 is set aside when the headlight
  // holds it: with 8 lights available and a headlight, GL_LIGHT1 to GL_LIGHT7 make 7 slots.
  slots.assign(static_cast<std::size_t>(std::clamp(available, 1, kMaxSlots) - firstSlot), Slot{});
  // A light whose reach ends inside the scene lights some shapes and not
  // others; with more lights than slots the strongest are chosen per place.
  for (int index : global) {
    // Example: a light whose farthest corner is 8 away but whose reach is 5 misses part of the
    // scene, so each shape must be tested. The negated comparison also sets the flag when either
    // value is NaN.
    if (!sceneBounds.empty && !(ReachOf(placed[index]) >= FarthestCorner(sceneBounds, LocationOf(placed[index]))))
      placeMatters = true;
  }
  if (global.size() > slots.size()) placeMatters = true;
}

void SceneLights::Begin() {
  compiling = this;
  // Forgets which light each slot held, so the first switch sets every wanted light up afresh; the
  // slot count from Prepare stays.
  for (Slot& slot : slots) slot.light = -1;
  if (!headlight) {
    glDisable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kNoAmbient);
  }
}

void SceneLights::End() {
  compiling = nullptr;
  // Keeps the slot assignment as the compiled list leaves it, for ResumeAtEnd to restore.
  slotsAtEnd = slots;
}

void SceneLights::ResumeAtEnd() { slots = slotsAtEnd; }

void SceneLights::OpenScope(const std::vector<Node*>& children) {
  // The mark lets CloseScope drop exactly the lights this scope added, however many scopes open
  // inside it.
  scopeMarks.push_back(scoped.size());
  const Placement here = PlacementInFrame();
  for (const Node* child : children) {
    if (!LightsItsGroup(*child)) continue;
    const auto* light = static_cast<const LightNode*>(child);
    if (!light->on || !RoomFor(scoped)) continue;
    scoped.push_back(static_cast<int>(placed.size()));
    placed.push_back({light, here});
  }
}

bool SceneLights::RoomFor(const std::vector<int>& lights) {
  // From the cap on this returns false; the message is logged only the first time.
  if (lights.size() < kMaxConsideredLights) return true;
  if (!tooManyReported) {
    tooManyReported = true;
    FormatMessage("Mehr als %d Lichter im Modell: weitere nicht gezeigt.", static_cast<int>(kMaxConsideredLights));
    LogLine();
  }
  return false;
}

void SceneLights::CloseScope() {
  if (scopeMarks.empty()) return;
  scoped.resize(scopeMarks.back());
  scopeMarks.pop_back();
}

Bounds SceneLights::LocalBounds(const Node& node) {
  const auto found = boundsOf.find(&node);
  if (found != boundsOf.end()) return found->second;
  // With the identity placement, a single root gives the node's box in its own coordinates; the
  // cast only matches ComputeSceneBounds's parameter type.
  Bounds bounds = ComputeSceneBounds({const_cast<Node*>(&node)});
  boundsOf.emplace(&node, bounds);
  return bounds;
}

bool SceneLights::Reach(const PlacedLight& light, const Place& place) const {
  // A place is lit when the reach covers the near side of the sphere around it. Example: a centre
  // 10 away, spread 3 and reach 8 give 7 ≤ 8, so it is lit.
  return Distance(LocationOf(light), place.centre) - place.spread <= ReachOf(light);
}

double SceneLights::Strength(const PlacedLight& light, const std::array<double, 3>& at) const {
  const LightNode& node = *light.node;
  // Intensity times the brightest channel: intensity 0.5 with colour (1, 0.2, 0) gives 0.5; for a
  // point light with attenuation factor 2 at that place, the result is 0.25.
  const double brightest = Unit(node.intensity) * std::max({Unit(node.color.x), Unit(node.color.y), Unit(node.color.z)});
  if (node.type == kDirectionalLightType) return brightest;
  return brightest / Attenuation(static_cast<const PointLightNode&>(node), Distance(LocationOf(light), at));
}

SceneLights::Place SceneLights::PlaceOf(const Node& node, const Placement& here) {
  const Bounds local = LocalBounds(node);
  Place place;
  // A node with an empty box is placed at its own origin, and its spread keeps Place's default.
  place.centre = here.Point(0.0, 0.0, 0.0);
  if (!local.empty) {
    const Vec3f c = local.Centre();
    place.centre = here.Point(c.x, c.y, c.z);
    place.spread = Distance(here.Point(local.max.x, local.max.y, local.max.z),
                            here.Point(local.min.x, local.min.y, local.min.z)) / 2.0;
  }
  return place;
}

SceneLights::LightSet SceneLights::Wanted(const Node& node, const Placement& here) {
  // Scoped lights come first and are always wanted; a global light is added only when places do
  // not matter or it reaches this one.
  LightSet wanted = scoped;
  Place place;
  if (placeMatters) place = PlaceOf(node, here);
  for (int index : global) {
    if (!placeMatters || Reach(placed[index], place)) wanted.push_back(index);
  }
  if (wanted.size() <= slots.size()) return wanted;
  if (!overflowReported) {
    overflowReported = true;
    FormatMessage("Mehr als %d Lichter an einer Stelle: die staerksten dort werden gezeigt.",
                  static_cast<int>(slots.size()));
    LogLine();
  }
  // The place is computed here only if Prepare did not already need it, because sorting by
  // strength needs its centre.
  if (!placeMatters) place = PlaceOf(node, here);
  // The sort is stable, so equally strong lights keep their order, scoped before global; the
  // weakest beyond the slot count are cut.
  std::stable_sort(wanted.begin(), wanted.end(), [&](int a, int b) {
    return Strength(placed[a], place.centre) > Strength(placed[b], place.centre);
  });
  wanted.resize(slots.size());
  return wanted;
}

void SceneLights::BeforeDrawing(const Node& node) {
  // Skips the work when there are no lights at all and every slot is already free.
  if (scoped.empty() && global.empty() && std::all_of(slots.begin(), slots.end(), [](const Slot& s) { return s.light < 0; }))
    return;
  const Placement here = PlacementInFrame();
  Switch(Wanted(node, here), here);
}

SceneLights::LightSet SceneLights::WantedHere(const Node& node) { return Wanted(node, PlacementInFrame()); }

void SceneLights::Apply(const LightSet& set) { Switch(set, Placement()); }

void SceneLights::Switch(const LightSet& set, const Placement& here) {
  // Lights no longer wanted go off; their slots take the new ones.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    // The first pass frees the slots of lights not in the set, so the second pass can reuse them.
    if (slot.light < 0 || std::find(set.begin(), set.end(), slot.light) != set.end()) continue;
    glDisable(static_cast<GLenum>(GL_LIGHT0 + firstSlot + static_cast<int>(i)));
    slot.light = -1;
  }
  for (int light : set) {
    if (std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return s.light == light; })) continue;
    const auto free = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return s.light < 0; });
    // With no slot free, the rest of the set stays off.
    if (free == slots.end()) return;
    free->light = light;
    SetUp(firstSlot + static_cast<int>(free - slots.begin()), placed[light], here);
  }
}

// VRML97 lighting in OpenGL terms: the colour times the intensity is the
// diffuse and specular light, times the ambient intensity the ambient light;
// a point light's attenuation is a + b d + c d^2 (never below 1 in VRML97,
// which OpenGL cannot express; zeros become 1). A spot light keeps full
// intensity within beamWidth and ends at cutOffAngle; OpenGL falls off as a
// power of the cosine, chosen here to halve at beamWidth (VRML 1.0's
// dropOffRate from 0 to 1 is that power from 0 to 128).
void SceneLights::SetUp(int slot, const PlacedLight& light, const Placement& here) const {
  const LightNode& node = *light.node;
  Placement toHere;
  // A singular placement has no inverse, so the light cannot be brought to it and is left unset.
  if (!here.Invert(toHere)) return;
  // Maps the light's own coordinates to the shape's: out to the roots by light.placement, then
  // back in by the inverse of here.
  const Placement relative = toHere.Then(light.placement);
  const GLenum id = static_cast<GLenum>(GL_LIGHT0 + slot);
  const float i = Unit(node.intensity), a = Unit(node.ambientIntensity);
  const Vec3f c{Unit(node.color.x), Unit(node.color.y), Unit(node.color.z)};
  const GLfloat diffuse[4] = {c.x * i, c.y * i, c.z * i, 1.0f};
  const GLfloat ambient[4] = {c.x * a, c.y * a, c.z * a, 1.0f};
  glLightfv(id, GL_DIFFUSE, diffuse);
  glLightfv(id, GL_SPECULAR, diffuse);
  glLightfv(id, GL_AMBIENT, ambient);
  // The light's own coordinates are brought to the shape's here, on the CPU:
  // no matrix is pushed, however deep the shape stands.
  if (node.type == kDirectionalLightType) {
    const Vec3f& d = static_cast<const DirectionalLightNode&>(node).direction;
    // w = 0 makes OpenGL read the position as the direction towards the light, which is why the
    // light's direction is negated.
    const auto toward = relative.Direction(-d.x, -d.y, -d.z);
    const GLfloat position[4] = {static_cast<GLfloat>(toward[0]), static_cast<GLfloat>(toward[1]),
                                 static_cast<GLfloat>(toward[2]), 0.0f};
    glLightfv(id, GL_POSITION, position);
    // Resets spot and attenuation, because this slot may have held a point or spot light before.
    glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
    glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
  } else {
    const auto& point = static_cast<const PointLightNode&>(node);
    const auto where = relative.Point(point.location.x, point.location.y, point.location.z);
    const GLfloat position[4] = {static_cast<GLfloat>(where[0]), static_cast<GLfloat>(where[1]),
                                 static_cast<GLfloat>(where[2]), 1.0f};
    glLightfv(id, GL_POSITION, position);
    Vec3f at{std::max(0.0f, point.attenuation.x), std::max(0.0f, point.attenuation.y),
             std::max(0.0f, point.attenuation.z)};
    if (!(at.x + at.y + at.z > 0.0f)) at = {1.0f, 0.0f, 0.0f};
    glLightf(id, GL_CONSTANT_ATTENUATION, at.x);
    glLightf(id, GL_LINEAR_ATTENUATION, at.y);
    glLightf(id, GL_QUADRATIC_ATTENUATION, at.z);
    if (node.type == kSpotLightType) {
      const auto& spot = static_cast<const SpotLightNode&>(node);
      const auto d = relative.Direction(spot.direction.x, spot.direction.y, spot.direction.z);
      const GLfloat direction[3] = {static_cast<GLfloat>(d[0]), static_cast<GLfloat>(d[1]),
                                    static_cast<GLfloat>(d[2])};
      glLightfv(id, GL_SPOT_DIRECTION, direction);
      // cutOffAngle is in radians; clamping it to a right angle keeps the result within OpenGL's 0
      // to 90 degree range.
      const double cutOff = std::clamp(static_cast<double>(spot.cutOffAngle), 0.0, 1.5707963) * kDegreesPerRadian;
      double exponent = 0.0;
      const double beam = static_cast<double>(spot.beamWidth);
      // A non-negative dropOffRate maps 0 to 1 onto exponents 0 to 128; otherwise beamWidth sets
      // the exponent.
      if (spot.dropOffRate >= 0.0f) {
        exponent = static_cast<double>(Unit(spot.dropOffRate)) * 128.0;
      } else if (beam < spot.cutOffAngle && beam > 0.0) {
        // Solves cos(beam)^exponent = 0.5: a beam of 0.5 radians has cosine 0.878, giving about
        // 5.31. A zero beam, or one not inside the cut-off, keeps exponent 0, which means full
        // intensity up to the cut-off.
        exponent = std::log(0.5) / std::log(std::cos(beam));
      }
      glLightf(id, GL_SPOT_CUTOFF, static_cast<float>(cutOff));
      glLightf(id, GL_SPOT_EXPONENT, static_cast<float>(std::clamp(exponent, 0.0, 128.0)));
    } else {
      glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    }
  }
  glEnable(id);
}

}  // namespace zov
