// Reader of ROUTE statements: "ROUTE node.eventOut TO node.eventIn", at the
// top level or among children. The nodes are the latest of their DEF names
// read so far. A route that names an unknown node or event, joins events of
// different types, or runs from an eventOut to another eventOut is dropped
// with a log line.
#include <string>

#include "reader/Model.h"
#include "reader/NodeReaders.h"
#include "scene/runtime/World.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

struct EventName {
  std::string node;
  std::string event;
};

EventName Split(std::string_view token) {
  const std::size_t dot = token.find('.');
  if (dot == std::string_view::npos) return {std::string(token), ""};
  return {std::string(token.substr(0, dot)), std::string(token.substr(dot + 1))};
}

void Drop(const std::string& from, const std::string& to, const std::string& why) {
  FormatMessage("ROUTE %s TO %s: %s: verworfen.", from.c_str(), to.c_str(), why.c_str());
  LogLine();
}

}  // namespace

Node* ReadRoute(Model& model, const std::string&, int) {
  model.ReadToken();
  const std::string from(model.Stream().Token());
  model.ReadToken();
  if (!model.TokenIs("TO")) {
    Drop(from, std::string(model.Stream().Token()), "'TO' fehlt");
    return nullptr;
  }
  model.ReadToken();
  const std::string to(model.Stream().Token());
  const EventName source = Split(from);
  const EventName target = Split(to);
  Node* sourceNode = model.FindNamed(source.node);
  Node* targetNode = model.FindNamed(target.node);
  if (sourceNode == nullptr || targetNode == nullptr) {
    Drop(from, to, "Knoten '" + (sourceNode == nullptr ? source.node : target.node) + "' unbekannt");
    return nullptr;
  }
  std::string problem;
  if (!model.Runtime().AddRoute(*sourceNode, source.event, *targetNode, target.event, problem)) {
    Drop(from, to, problem);
  }
  return nullptr;
}

}  // namespace zov
