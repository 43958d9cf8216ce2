// The base of the nodes that draw nothing and take part in events only:
// sensors, interpolators and Scripts. Each gives its own field table; the
// World ticks the time-dependent ones at every time stamp.
#pragma once

#include <limits>

#include "scene/Node.h"
#include "scene/runtime/FieldTable.h"

namespace zov {

class EventCascade;

class RuntimeNode : public Node {
 public:
  void Draw() override {}

  virtual const FieldTable& Fields() const = 0;
  // Stores a field's value read from the file (through the table's entry).
  virtual void StoreField(int field, const FieldValue& value) {
    const FieldEntry& entry = Fields().At(field);
    if (entry.set != nullptr) entry.set(*this, value, nullptr);
  }
  // Takes an event to an eventIn (through the table's entry).
  virtual void Receive(int field, const FieldValue& value, EventCascade& cascade) {
    const FieldEntry& entry = Fields().At(field);
    if (entry.set != nullptr) entry.set(*this, value, &cascade);
  }
  // Whether the World ticks the node at every time stamp.
  virtual bool IsTimeDependent() const { return false; }
  // Sends the node's events for the time stamp `cascade.Now()`.
  virtual void Tick(EventCascade& /*cascade*/) {}
  // True while the node needs further time stamps soon (a running
  // TimeSensor): the window then draws frame after frame.
  virtual bool IsActive() const { return false; }
  // The world time at which the node becomes active by itself (a TimeSensor
  // with a later startTime); infinity when none.
  virtual double WakeTime() const { return std::numeric_limits<double>::infinity(); }
  // Once the world starts, before the first time stamp (Scripts).
  virtual void Initialize(EventCascade& /*cascade*/) {}
  // After the events of a time stamp were delivered (Scripts).
  virtual void EventsProcessed(EventCascade& /*cascade*/) {}
  // When the world ends (Scripts).
  virtual void Shutdown() {}
};

}  // namespace zov
