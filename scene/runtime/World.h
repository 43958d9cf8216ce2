// A model's running world: its clock, its ROUTEs, the event cascade of each
// time stamp and the nodes that take part (sensors, interpolators,
// Scripts), and which scene nodes events change.
//
// The world's clock starts at 0 when the model has loaded. Each call of
// AdvanceTo is one time stamp: the time-dependent nodes send their events,
// the cascade delivers them along the routes, Scripts hear that the events
// were processed, and face sets whose data changed are prepared again. A
// world without routes does nothing at all.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scene/runtime/EventCascade.h"
#include "scene/runtime/RegionSensorNode.h"
#include "scene/runtime/RouteTable.h"

namespace zov {

class GroupingNode;
class Node;
class PointingSensorNode;
class RuntimeNode;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Built by the reader ----------------------------------------------------
  // Takes part: a sensor, interpolator or Script the reader built.
  void AddRuntimeNode(RuntimeNode& node);
  // Connects `from`'s eventOut to `to`'s eventIn. False, with the reason in
  // `problem` (German, for the log), when a node has no such event, the
  // types differ or the route is there already.
  bool AddRoute(Node& from, std::string_view eventOut, Node& to, std::string_view eventIn,
                std::string& problem);
  void RemoveRoute(Node& from, std::string_view eventOut, Node& to, std::string_view eventIn);
  // After the load: notes every node of the model (for the face sets that
  // use vertex data), marks the scene nodes events change as live, and lets
  // the Scripts initialize.
  void Start(const std::vector<Node*>& nodes);
  // Registers nodes made while the world runs (Scripts that create VRML).
  void NoteNewNodes(const std::vector<Node*>& nodes);

  // --- Running -----------------------------------------------------------------
  // One time stamp at world time `time` (seconds since the load); a time
  // before the last one is taken as the last one.
  void AdvanceTo(double time);
  double Now() const { return now; }
  // True while a node asks for further time stamps soon.
  bool IsActive() const;
  // The earliest world time a node becomes active by itself (infinity when
  // none will).
  double NextWakeTime() const;
  // True when nothing in the world can ever send an event: no routes and no
  // Scripts. The viewer then never advances the clock.
  bool IsStill() const { return routes.Count() == 0 && !hasScripts; }
  // Set when an event changed a scene node the frame holds compiled; the
  // model compiles its frame again (and clears the flag).
  bool TakeRecompileRequest();
  // Ends the Scripts (shutdown); the owner calls it while the nodes are
  // still there (destroying the world touches no node).
  void Shutdown();

  // A world to load in place of this one (a Script's loadURL, an Anchor):
  // noted while events run, taken by the viewer after the time stamp.
  void RequestLoad(const std::string& url) { loadRequest = url; }
  std::string TakeLoadRequest() { return std::move(loadRequest); }

  // Set by the model: its file (Browser.getWorldURL) and how VRML text
  // becomes nodes of the model (Browser.createVrmlFromString).
  std::string worldUrl;
  std::function<std::vector<Node*>(const std::string&)> createVrml;

  // The time all Scripts may still run in this time stamp
  // (kMaxAllScriptsMillisecondsPerTimeStamp); logged once when used up.
  double ScriptTimeLeft();
  void ChargeScriptTime(double milliseconds) { scriptTimeLeft -= milliseconds; }

  // --- The viewer ----------------------------------------------------------
  // Where the viewer is (set before each time stamp), for ProximitySensors,
  // and how the model finds the placement of a node's coordinates.
  void SetViewer(const ViewerPose& pose) { viewer = pose; }
  std::function<bool(const Node&, Placement&)> placementOf;

  // --- Bindable nodes (Viewpoint, NavigationInfo) -----------------------------
  // set_bind TRUE or FALSE on a node: its type's stack changes, isBound and
  // bindTime go out. A Viewpoint that comes on top is noted for the viewer.
  void Bind(Node& node, bool bind);
  // The node on top of its type's stack, or null. The file's first
  // NavigationInfo is bound when the world starts.
  Node* Bound(NodeType type) const;
  // A NavigationInfo's headlight changed: the frame is compiled again when
  // it is the bound one.
  void NavigationChanged(const Node& node);
  bool Started() const { return started; }
  // The Viewpoint to look from since the last call, or null.
  Node* TakeViewpointRequest() {
    Node* requested = viewpointRequest;
    viewpointRequest = nullptr;
    return requested;
  }

  // --- Pointing --------------------------------------------------------------
  // The groups whose geometry pointing sensors sense, and the Anchors: the
  // pick name n (from 1) is entry n - 1.
  bool HasPointingTargets() const { return !pickGroups.empty(); }
  GroupingNode* PickGroup(unsigned name) const;
  // The enabled-or-not sensors of a group (its children that are sensors).
  std::vector<PointingSensorNode*> SensorsOf(const GroupingNode& group) const;
  // Runs `input` (pointer events) as a time stamp of its own at the
  // world's current time.
  void RunInput(const std::function<void(EventCascade&)>& input);

  EventCascade& Cascade() { return cascade; }
  const RouteTable& Routes() const { return routes; }
  std::size_t EventsDelivered() const { return cascade.EventsDelivered(); }
  int ScriptCount() const;

 private:
  void SceneChanged(Node& node, int field);
  void MarkLive(Node& node);
  void RefreshChangedData();
  void NotePickGroups(const std::vector<Node*>& nodes);
  void FinishTimeStamp();

  RouteTable routes;
  EventCascade cascade;
  std::vector<RuntimeNode*> runtimeNodes;
  std::vector<Node*> dataUsers;  // face sets, line sets and point sets
  std::unordered_set<const Node*> changedData;
  double now = 0.0;
  bool started = false;
  bool hasScripts = false;
  bool recompile = false;
  bool ended = false;
  std::string loadRequest;
  std::vector<GroupingNode*> pickGroups;
  ViewerPose viewer;
  std::unordered_map<int, std::vector<Node*>> bindStacks;
  Node* viewpointRequest = nullptr;
  double scriptTimeLeft = 0.0;
  bool scriptTimeReported = false;
};

}  // namespace zov
