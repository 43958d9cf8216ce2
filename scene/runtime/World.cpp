/*
 * Runs a loaded model's events. It checks routes against each node's field table, keeps the
 * runtime nodes (sensors, interpolators, Scripts), the binding stacks and the pick groups. Every
 * time stamp follows one order: the cascade begins at a time, the Scripts' shared time budget is
 * reset, nodes send (Initialize in Start, Tick in AdvanceTo, pointer input in RunInput), the
 * cascade runs, and FinishTimeStamp lets nodes react to the processed events, runs again and
 * refreshes sets whose vertex data changed. The cascade reports each changed scene node through
 * onSceneChange, which records data changes and marks drawn nodes live, raising the recompile flag
 * the model takes through TakeRecompileRequest.
 */
#include "scene/runtime/World.h"

#include <algorithm>
#include <limits>

#include "scene/AnchorNode.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/PointSetNode.h"
#include "scene/VertexDataNode.h"
#include "scene/runtime/FieldTable.h"
#include "scene/runtime/PointingSensorNode.h"
#include "scene/runtime/RuntimeBudgets.h"
#include "scene/runtime/RuntimeNode.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

bool IsVertexData(NodeType type) {
  return type == kCoordinateType || type == kColorType || type == kNormalType || type == kTextureCoordinateType;
}

bool UsesVertexData(NodeType type) {
  return type == kIndexedFaceSetType || type == kIndexedLineSetType || type == kPointSetType;
}

// Callers pass only nodes for which UsesVertexData holds; any that is not a PointSet is read
// through IndexedFaceSetNode's four data fields.
bool Uses(const Node& user, const Node* data) {
  if (user.type == kPointSetType) {
    const auto& set = static_cast<const PointSetNode&>(user);
    return set.coordNode == data || set.colorNode == data;
  }
  const auto& set = static_cast<const IndexedFaceSetNode&>(user);
  return set.coordNode == data || set.colorNode == data || set.normalNode == data || set.texCoordNode == data;
}

// Scene nodes whose drawing an event can change; vertex data is drawn by the
// sets that use it, and a Viewpoint only moves the camera.
bool IsDrawnState(const Node& node) {
  switch (node.type) {
    case kGroupType:
    case kTransformType:
    case kSwitchType:
    case kShapeType:
    case kAppearanceType:
    case kMaterialType:
    case kTextureTransformType:
    case kIndexedFaceSetType:
    case kIndexedLineSetType:
    case kPointSetType:
      return true;
    default:
      return false;
  }
}

const char* AccessName(bool receiving) { return receiving ? "eventIn" : "eventOut"; }

}  // namespace

// routes is declared before cascade in the class, so it is already constructed when the cascade
// receives it.
World::World() : cascade(routes, *this) {
  cascade.onSceneChange = [this](Node& node, int field) { SceneChanged(node, field); };
}

World::~World() = default;

void World::AddRuntimeNode(RuntimeNode& node) {
  runtimeNodes.push_back(&node);
  if (node.type == kScriptType) hasScripts = true;
}

bool World::AddRoute(Node& from, std::string_view eventOut, Node& to, std::string_view eventIn,
                     std::string& problem) {
  const FieldTable* out = FieldsOf(from);
  const FieldTable* in = FieldsOf(to);
  const int outIndex = out != nullptr ? out->FindEventOut(eventOut) : -1;
  const int inIndex = in != nullptr ? in->FindEventIn(eventIn) : -1;
  const auto unknown = [&](const Node& node, std::string_view name, bool receiving) {
    // For example: 'door' hat kein eventIn 'set_x'.
    problem = "'" + node.name + "' hat kein " + AccessName(receiving) + " '" + std::string(name) + "'";
    return false;
  };
  if (outIndex < 0) return unknown(from, eventOut, false);
  // An eventIn whose entry has no setter counts as missing, so a route can only reach a field that
  // can be set.
  if (inIndex < 0 || in->At(inIndex).set == nullptr) return unknown(to, eventIn, true);
  const FieldEntry& source = out->At(outIndex);
  const FieldEntry& target = in->At(inIndex);
  // The types must match exactly; no value is converted along a route.
  if (source.type != target.type) {
    problem = std::string("Typen verschieden (") + FieldTypeName(source.type) + " nach " +
              FieldTypeName(target.type) + ")";
    return false;
  }
  if (!routes.Add(RouteEnd{&from, outIndex}, RouteEnd{&to, inIndex})) {
    problem = "doppelt";
    return false;
  }
  // Before Start, Start marks every route target live in one pass; after it, a new route's target
  // is marked at once so its drawing is compiled as changeable.
  if (started) MarkLive(to);
  return true;
}

void World::RemoveRoute(Node& from, std::string_view eventOut, Node& to, std::string_view eventIn) {
  const FieldTable* out = FieldsOf(from);
  const FieldTable* in = FieldsOf(to);
  if (out == nullptr || in == nullptr) return;
  routes.Remove(RouteEnd{&from, out->FindEventOut(eventOut)}, RouteEnd{&to, in->FindEventIn(eventIn)});
}

void World::Start(const std::vector<Node*>& nodes) {
  // A second call does nothing.
  if (started) return;
  started = true;
  const auto navigation =
      std::find_if(nodes.begin(), nodes.end(), [](const Node* node) { return node->type == kNavigationInfoType; });
  // Only the first NavigationInfo in the list is pushed, and pushed directly, so no isBound or
  // bindTime is sent for it.
  if (navigation != nodes.end()) bindStacks[kNavigationInfoType].push_back(*navigation);
  NoteNewNodes(nodes);
  // Every route target is marked live before any event runs.
  routes.ForEach([&](const RouteEnd&, const RouteEnd& to) { MarkLive(*to.node); });
  cascade.Begin(0.0);
  scriptTimeLeft = kMaxAllScriptsMillisecondsPerTimeStamp;
  // All Initialize events go into one cascade at time 0 and are delivered together by the Run
  // below.
  for (RuntimeNode* node : runtimeNodes) node->Initialize(cascade);
  cascade.Run();
}

void World::NoteNewNodes(const std::vector<Node*>& nodes) {
  for (Node* node : nodes)
    if (UsesVertexData(node->type)) dataUsers.push_back(node);
  NotePickGroups(nodes);
}

void World::NotePickGroups(const std::vector<Node*>& nodes) {
  for (Node* node : nodes) {
    auto* group = dynamic_cast<GroupingNode*>(node);
    // A pickName of 0 means unnamed; groups already named are skipped, so passing the same nodes
    // again adds no duplicates.
    if (group == nullptr || group->pickName != 0) continue;
    const bool senses = dynamic_cast<AnchorNode*>(group) != nullptr ||
                        std::any_of(group->children.begin(), group->children.end(),
                                    [](const Node* child) { return child->type == kPointingSensorType; });
    if (!senses) continue;
    pickGroups.push_back(group);
    // The name is the size after the push: the first group gets 1, the third 3, matching
    // PickGroup's name - 1.
    group->pickName = static_cast<unsigned>(pickGroups.size());
    recompile = true;
  }
}

GroupingNode* World::PickGroup(unsigned name) const {
  // 0 and names beyond the count give null; with three groups, name 3 gives entry 2 and name 4
  // gives null.
  return name >= 1 && name <= pickGroups.size() ? pickGroups[name - 1] : nullptr;
}

std::vector<PointingSensorNode*> World::SensorsOf(const GroupingNode& group) const {
  std::vector<PointingSensorNode*> sensors;
  for (Node* child : group.children)
    if (child->type == kPointingSensorType) sensors.push_back(static_cast<PointingSensorNode*>(child));
  return sensors;
}

void World::RunInput(const std::function<void(EventCascade&)>& input) {
  if (ended) return;
  // The input runs at the current time; the clock does not advance.
  cascade.Begin(now);
  scriptTimeLeft = kMaxAllScriptsMillisecondsPerTimeStamp;
  input(cascade);
  cascade.Run();
  FinishTimeStamp();
}

void World::MarkLive(Node& node) {
  // Vertex data is not drawn itself, so every set that uses it is marked instead; those sets are
  // not vertex data, so the recursion stops there.
  if (IsVertexData(node.type)) {
    for (Node* user : dataUsers)
      if (Uses(*user, &node)) MarkLive(*user);
    return;
  }
  // The live flag means each node raises the recompile request at most once.
  if (!IsDrawnState(node) || node.live) return;
  node.live = true;
  recompile = true;
}

void World::SceneChanged(Node& node, int) {
  // Both data nodes and sets are recorded, since a set's own index lists can change too.
  if (IsVertexData(node.type) || UsesVertexData(node.type)) changedData.insert(&node);
  if (!node.live) MarkLive(node);
}

void World::AdvanceTo(double time) {
  if (ended) return;
  // Time never goes back: with now at 5, AdvanceTo(4) runs a stamp at 5.
  now = std::max(now, time);
  cascade.Begin(now);
  scriptTimeLeft = kMaxAllScriptsMillisecondsPerTimeStamp;
  for (RuntimeNode* node : runtimeNodes) {
    if (!node->IsTimeDependent()) continue;
    if (auto* region = dynamic_cast<RegionSensorNode*>(node)) {
      // Region sensors get the viewer's pose and their placement just before their Tick; without
      // placementOf the placement keeps its last value.
      region->viewer = viewer;
      if (placementOf) placementOf(*region, region->placement);
    }
    node->Tick(cascade);
  }
  cascade.Run();
  FinishTimeStamp();
}

void World::FinishTimeStamp() {
  // EventsProcessed may send events; the second Run delivers them within the same stamp.
  for (RuntimeNode* node : runtimeNodes) node->EventsProcessed(cascade);
  cascade.Run();
  // The refresh comes after every event of the stamp, so each set takes its data once.
  RefreshChangedData();
}

// Sets whose vertex data or index lists changed take their data again
// before the next frame: the old data may have moved in memory.
void World::RefreshChangedData() {
  if (changedData.empty()) return;
  for (Node* user : dataUsers) {
    bool changed = changedData.count(user) != 0;
    // A set is refreshed when it changed itself or any vertex-data node it uses changed.
    for (const Node* data : changedData) changed = changed || (IsVertexData(data->type) && Uses(*user, data));
    if (!changed) continue;
    if (user->type == kPointSetType) {
      static_cast<PointSetNode*>(user)->RefreshData();
    } else {
      static_cast<IndexedFaceSetNode*>(user)->RefreshData();
    }
  }
  changedData.clear();
}

bool World::IsActive() const {
  return std::any_of(runtimeNodes.begin(), runtimeNodes.end(), [](const RuntimeNode* n) { return n->IsActive(); });
}

// The binding stack: the top is bound. A node bound again moves to the
// top; one unbound leaves the stack, and the node below becomes bound.
void World::Bind(Node& node, bool bind) {
  // operator[] creates an empty stack for a type on first use.
  std::vector<Node*>& stack = bindStacks[node.type];
  Node* top = stack.empty() ? nullptr : stack.back();
  const auto announce = [&](Node& which, bool bound) {
    const FieldTable* fields = FieldsOf(which);
    if (fields == nullptr) return;
    cascade.Emit(which, fields->FindEventOut("isBound"), FieldValue::Bool(bound));
    if (bound) cascade.Emit(which, fields->FindEventOut("bindTime"), FieldValue::Time(cascade.Now()));
  };
  if (bind) {
    // Binding the node already on top sends nothing.
    if (top == &node) return;
    // The node is removed from any lower place first, so it appears once; the old top hears
    // isBound FALSE before the new one hears TRUE.
    stack.erase(std::remove(stack.begin(), stack.end(), &node), stack.end());
    if (top != nullptr) announce(*top, false);
    stack.push_back(&node);
    announce(node, true);
  } else {
    // Unbinding a node below the top only removes it: no events, and the viewpoint request stays
    // as it was.
    if (top != &node) {
      stack.erase(std::remove(stack.begin(), stack.end(), &node), stack.end());
      return;
    }
    stack.pop_back();
    announce(node, false);
    // The node below becomes bound and sends isBound TRUE and a bindTime.
    if (!stack.empty()) announce(*stack.back(), true);
  }
  // The viewer is told the new top Viewpoint, or null when the stack is empty.
  if (node.type == kViewpointType) viewpointRequest = stack.empty() ? nullptr : stack.back();
  if (node.type == kNavigationInfoType) recompile = true;
}

Node* World::Bound(NodeType type) const {
  const auto found = bindStacks.find(type);
  return found == bindStacks.end() || found->second.empty() ? nullptr : found->second.back();
}

void World::NavigationChanged(const Node& node) {
  if (Bound(kNavigationInfoType) == &node) recompile = true;
}

double World::ScriptTimeLeft() {
  // Nothing in this file resets scriptTimeReported, so the message is logged at most once per
  // world.
  if (scriptTimeLeft > 0.0 || scriptTimeReported) return scriptTimeLeft;
  scriptTimeReported = true;
  FormatMessage("Scripts: zusammen laenger als %.0f ms in einem Zeitschritt: weitere Ereignisse an Scripts verworfen.",
                kMaxAllScriptsMillisecondsPerTimeStamp);
  LogLine();
  return scriptTimeLeft;
}

double World::NextWakeTime() const {
  double wake = std::numeric_limits<double>::infinity();
  // With no runtime nodes the result stays infinity.
  for (const RuntimeNode* node : runtimeNodes) wake = std::min(wake, node->WakeTime());
  return wake;
}

bool World::TakeRecompileRequest() {
  const bool requested = recompile;
  recompile = false;
  return requested;
}

void World::Shutdown() {
  if (ended) return;
  ended = true;
  // A world shut down before Start stops running but calls Shutdown on no node, as none was
  // initialized.
  if (!started) return;
  for (RuntimeNode* node : runtimeNodes) node->Shutdown();
}

int World::ScriptCount() const {
  return static_cast<int>(std::count_if(runtimeNodes.begin(), runtimeNodes.end(),
                                        [](const RuntimeNode* n) { return n->type == kScriptType; }));
}

}  // namespace zov
