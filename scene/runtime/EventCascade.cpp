#include "scene/runtime/EventCascade.h"

#include <string>

#include "scene/runtime/FieldTable.h"
#include "scene/runtime/RuntimeBudgets.h"
#include "scene/runtime/RuntimeNode.h"
#include "support/MessageLog.h"

namespace zov {

void EventCascade::Begin(double time) {
  now = time;
  sent.clear();
  deliveredThisStamp = 0;
}

void EventCascade::Emit(Node& from, int eventOut, FieldValue value) {
  if (!sent.insert(RouteEnd{&from, eventOut}).second) return;
  const std::vector<RouteEnd>* targets = routes.From(RouteEnd{&from, eventOut});
  if (targets == nullptr) return;
  for (const RouteEnd& to : *targets) queue.push_back(Delivery{to.node, to.field, value});
}

void EventCascade::Send(Node& to, int eventIn, FieldValue value) {
  queue.push_back(Delivery{&to, eventIn, std::move(value)});
}

bool EventCascade::Run() {
  while (!queue.empty()) {
    if (deliveredThisStamp >= kMaxEventsPerTimeStamp) {
      queue.clear();
      if (!budgetReported) {
        budgetReported = true;
        FormatMessage("Ereigniskaskade: mehr als %zu Ereignisse in einem Zeitschritt: weitere verworfen.",
                      kMaxEventsPerTimeStamp);
        LogLine();
      }
      return false;
    }
    Delivery delivery = std::move(queue.front());
    queue.pop_front();
    Deliver(delivery);
  }
  return true;
}

// The value is stored through the eventIn; an exposedField then sends its
// "_changed" event with the value it holds now.
void EventCascade::Deliver(Delivery& delivery) {
  Node& node = *delivery.to;
  const FieldTable* table = FieldsOf(node);
  if (table == nullptr || delivery.field < 0 || delivery.field >= table->Count()) return;
  const FieldEntry& entry = table->At(delivery.field);
  if (entry.set == nullptr) return;
  ++deliveredThisStamp;
  ++delivered;
  if (auto* runtime = dynamic_cast<RuntimeNode*>(&node)) {
    runtime->Receive(delivery.field, delivery.value, *this);
  } else {
    entry.set(node, delivery.value, this);
    if (onSceneChange) onSceneChange(node, delivery.field);
  }
  if (entry.access == FieldAccess::kExposedField && entry.get != nullptr) Emit(node, delivery.field, entry.get(node));
}

}  // namespace zov
