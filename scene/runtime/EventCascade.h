// The events of one time stamp: every event sent is handed along the routes
// of its eventOut to the eventIns there, in the order sent, until none is
// left. An eventOut sends at most one event per time stamp (a second one,
// as a loop of routes would make, is dropped), and a time stamp delivers at
// most kMaxEventsPerTimeStamp events.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_set>

#include "scene/runtime/FieldValue.h"
#include "scene/runtime/RouteTable.h"

namespace zov {

class World;

class EventCascade {
 public:
  EventCascade(const RouteTable& routeTable, World& owner) : routes(routeTable), world(owner) {}

  // The world whose events these are (bindings reach it from a node's
  // eventIn).
  World& Owner() { return world; }

  // The time stamp of the events being sent, in world seconds.
  double Now() const { return now; }
  // Starts a time stamp: every eventOut may send again.
  void Begin(double time);
  // Sends `value` from the eventOut `eventOut` of `from` along its routes.
  void Emit(Node& from, int eventOut, FieldValue value);
  // Hands `value` straight to an eventIn (a Script writing to a node it
  // holds), queued behind the events sent before.
  void Send(Node& to, int eventIn, FieldValue value);
  // Delivers queued events until none is left; false when the budget cut
  // the cascade.
  bool Run();

  // Told about every event delivered to a node that is no RuntimeNode (the
  // scene changed), after the value was stored.
  std::function<void(Node&, int field)> onSceneChange;

  std::size_t EventsDelivered() const { return delivered; }

 private:
  struct Delivery {
    Node* to;
    int field;
    FieldValue value;
  };
  void Deliver(Delivery& delivery);

  const RouteTable& routes;
  World& world;
  double now = 0.0;
  std::deque<Delivery> queue;
  std::unordered_set<RouteEnd, RouteEndHash> sent;  // eventOuts that sent in this time stamp
  std::size_t deliveredThisStamp = 0;
  std::size_t delivered = 0;
  bool budgetReported = false;
};

}  // namespace zov
