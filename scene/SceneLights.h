// The file's own lights while a model's frame is compiled: which OpenGL
// light each becomes at each place it lights.
//
// PointLights and SpotLights light everything within their radius, wherever
// they stand: they are found, with their placement, before the frame is
// compiled. A DirectionalLight lights the other children of its group: the
// group opens its scope while its children are drawn; so do the lights of a
// VRML 1.0 file, of every kind (LightNode::lightsItsGroup). Before each shape (and
// each call of a shared list) the OpenGL lights are brought to the set that
// lights that place: lights that went out of scope are switched off, new ones
// are set up (in their own coordinates, reached from the shape's through
// their placements) and switched on. Commands go into the list being
// compiled only where the set changes, so a model whose lights light
// everything sets them once.
//
// OpenGL has a handful of lights (eight on Mesa), and zov's own light takes
// the first unless the file's NavigationInfo switches it off. Where more are
// wanted at one place, the strongest there (intensity, and attenuation over
// the distance) are chosen, and one log line says so.
#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "scene/LightNodes.h"
#include "scene/Placement.h"
#include "scene/SceneBounds.h"

namespace zov {

// Node visits the search for PointLights and SpotLights may spend; beyond
// it a log line says the lights were found in part.
constexpr long kLightSearchBudget = 1000000;

// PointLights and SpotLights, and DirectionalLights in scope at one place,
// taken into account: each shape chooses among them, so a file of many
// thousands of lights would cost lights times shapes. Further lights are left
// out with a log line.
// "Mehr als 256 Lichter im Modell: weitere nicht gezeigt."
constexpr std::size_t kMaxConsideredLights = 256;

// A light with the placement of its coordinates in the model's root
// coordinates.
struct PlacedLight {
  const LightNode* node = nullptr;
  Placement placement;
};

class SceneLights {
 public:
  // Before compiling: finds the PointLights and SpotLights below the roots
  // (when the file has any: `pointLights`). `headlight` is whether zov's own
  // light shines on the model, `directional` whether the file has
  // DirectionalLights.
  void Prepare(const std::vector<Node*>& roots, bool headlight, bool directional, bool pointLights);
  // True when the frame sets lights of its own: the file has lights or
  // switches zov's light off.
  bool Active() const { return active; }
  bool HasFileLights() const { return !global.empty() || hasDirectional; }

  // Starts compiling the frame (at the root noted by NoteFrameRoot). Sets
  // the prologue (zov's light off, when asked) into the
  // list being compiled. Until End, the scopes and shapes report here.
  void Begin();
  void End();
  // After the opaque part of a frame OpenGL holds the lights the compiled
  // walk ended with: the slots are taken to be those again.
  void ResumeAtEnd();
  static SceneLights* Compiling();

  // DirectionalLights among `children` light the other children until the
  // scope closes.
  void OpenScope(const std::vector<Node*>& children);
  void CloseScope();
  // Before a shape or a shared list at the current place: the lights that
  // light it are switched on, the others off.
  void BeforeDrawing(const Node& node);

  // The lights wanted at a place (indices into the placed lights), for
  // shapes drawn later (transparent ones), and bringing OpenGL to them with
  // the root's coordinates current.
  using LightSet = std::vector<int>;
  LightSet WantedHere(const Node& node);
  void Apply(const LightSet& set);

 private:
  struct Slot {
    int light = -1;  // index into `placed`, -1 for a free slot
  };
  // Where a node draws, in root coordinates: its centre and the radius
  // around it.
  struct Place {
    std::array<double, 3> centre{};
    double spread = 0.0;
  };
  Place PlaceOf(const Node& node, const Placement& here);
  bool Reach(const PlacedLight& light, const Place& place) const;
  LightSet Wanted(const Node& node, const Placement& here);
  void Switch(const LightSet& set, const Placement& here);
  void SetUp(int slot, const PlacedLight& light, const Placement& here) const;
  double Strength(const PlacedLight& light, const std::array<double, 3>& at) const;
  Bounds LocalBounds(const Node& node);
  // Whether one more light fits kMaxConsideredLights (else one log line).
  bool RoomFor(const std::vector<int>& lights);

  std::deque<PlacedLight> placed;  // the frame's lights, each once
  std::vector<int> global;         // PointLights and SpotLights
  std::vector<int> scoped;         // DirectionalLights in scope, outermost first
  std::vector<std::size_t> scopeMarks;
  std::vector<Slot> slots;         // OpenGL lights the file may use
  std::vector<Slot> slotsAtEnd;
  int firstSlot = 0;               // 1 while zov's own light shines
  Bounds sceneBounds;
  std::unordered_map<const Node*, Bounds> boundsOf;
  bool headlight = true;
  bool active = false;
  bool hasDirectional = false;
  bool placeMatters = false;  // lights with a reach, or more than fit
  bool overflowReported = false;
  bool tooManyReported = false;
};

}  // namespace zov
