#include "scene/runtime/ScriptNode.h"

#include "scene/runtime/EventCascade.h"
#include "scene/runtime/World.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

// Events reach a Script through Receive; the table's entry only marks the
// eventIn as one that takes events.
void Unused(Node&, const FieldValue&, EventCascade*) {}

}  // namespace

ScriptNode::ScriptNode(World& owner) : world(owner) {
  type = kScriptType;
  Declare(FieldAccess::kExposedField, FieldType::kMFString, "url", FieldValue::Default(FieldType::kMFString));
  Declare(FieldAccess::kField, FieldType::kSFBool, "directOutput", FieldValue::Bool(false));
  Declare(FieldAccess::kField, FieldType::kSFBool, "mustEvaluate", FieldValue::Bool(false));
}

ScriptNode::~ScriptNode() = default;

void ScriptNode::Declare(FieldAccess access, FieldType fieldType, const std::string& fieldName, FieldValue value) {
  if (table.Find(fieldName) >= 0 || fieldType == FieldType::kNone) return;
  names.push_back(fieldName);
  table.Add({names.back(), fieldType, access, access == FieldAccess::kEventOut ? nullptr : Unused, nullptr});
  if (value.type != fieldType) value = FieldValue::Default(fieldType);
  values.push_back(std::move(value));
  if (access == FieldAccess::kEventOut) eventOuts.emplace_back(fieldName, fieldType);
}

void ScriptNode::StoreField(int field, const FieldValue& value) {
  if (field < 0 || field >= table.Count() || value.type != table.At(field).type) return;
  values[static_cast<std::size_t>(field)] = value;
  if (table.At(field).name == "directOutput") directOutput = value.flag;
  if (table.At(field).name == "mustEvaluate") mustEvaluate = value.flag;
}

void ScriptNode::Initialize(EventCascade& cascade) {
  if (source.empty()) return;
  engine = std::make_unique<ScriptEngine>(name, *this);
  running = &cascade;
  if (engine->Load()) {
    for (int i = 0; i < table.Count(); ++i) {
      const FieldEntry& entry = table.At(i);
      if (entry.access == FieldAccess::kField) engine->SetGlobal(std::string(entry.name), values[static_cast<std::size_t>(i)]);
      if (entry.access == FieldAccess::kEventOut)
        engine->DeclareEventOut(std::string(entry.name), values[static_cast<std::size_t>(i)]);
    }
    if (engine->Evaluate(source)) {
      engine->Call("initialize", {});
      SendEventOuts(cascade);
    } else {
      engine.reset();
    }
  }
  running = nullptr;
}

void ScriptNode::Tick(EventCascade&) {
  if (engine != nullptr) engine->StartTimeStamp();
}

void ScriptNode::Receive(int field, const FieldValue& value, EventCascade& cascade) {
  if (!Runs() || field < 0 || field >= table.Count()) return;
  received = true;
  running = &cascade;
  engine->Call(std::string(table.At(field).name), {value, FieldValue::Time(cascade.Now())});
  SendEventOuts(cascade);
  running = nullptr;
}

void ScriptNode::EventsProcessed(EventCascade& cascade) {
  if (!received || !Runs()) return;
  received = false;
  running = &cascade;
  engine->Call("eventsProcessed", {});
  SendEventOuts(cascade);
  running = nullptr;
}

void ScriptNode::Shutdown() {
  if (!Runs()) return;
  engine->Call("shutdown", {});
}

void ScriptNode::SendEventOuts(EventCascade& cascade) {
  if (!Runs() || eventOuts.empty()) return;
  for (auto& sent : engine->TakeSentEventOuts(eventOuts)) {
    const int field = table.Find(sent.first);
    if (field >= 0) cascade.Emit(*this, field, std::move(sent.second));
  }
}

// --- What the code may reach ---------------------------------------------------

double ScriptNode::Now() { return running != nullptr ? running->Now() : world.Now(); }

std::string ScriptNode::WorldUrl() { return world.worldUrl; }

void ScriptNode::Print(const std::string& text) {
  FormatMessage("%s", text.c_str());
  PrintMessage();
}

void ScriptNode::LoadUrl(const std::string& url) { world.RequestLoad(url); }

std::vector<Node*> ScriptNode::CreateVrml(const std::string& text) {
  if (!world.createVrml) return {};
  return world.createVrml(text);
}

void ScriptNode::Route(Node& from, const std::string& eventOut, Node& to, const std::string& eventIn, bool add) {
  std::string problem;
  if (add) {
    world.AddRoute(from, eventOut, to, eventIn, problem);
  } else {
    world.RemoveRoute(from, eventOut, to, eventIn);
  }
}

bool ScriptNode::ReadNodeField(Node& node, const std::string& field, FieldValue& value) {
  const FieldTable* fields = FieldsOf(node);
  if (fields == nullptr) return false;
  int index = fields->FindEventOut(field);
  if (index < 0) index = fields->FindField(field);
  if (index < 0 || fields->At(index).get == nullptr) return false;
  value = fields->At(index).get(node);
  return true;
}

FieldType ScriptNode::EventInType(Node& node, const std::string& field) {
  const FieldTable* fields = FieldsOf(node);
  const int index = fields != nullptr ? fields->FindEventIn(field) : -1;
  return index >= 0 ? fields->At(index).type : FieldType::kNone;
}

double ScriptNode::ScriptTimeLeft() { return world.ScriptTimeLeft(); }

void ScriptNode::ChargeScriptTime(double milliseconds) { world.ChargeScriptTime(milliseconds); }

void ScriptNode::WriteNodeField(Node& node, const std::string& field, const FieldValue& value) {
  const FieldTable* fields = FieldsOf(node);
  const int index = fields != nullptr ? fields->FindEventIn(field) : -1;
  if (index < 0 || running == nullptr) return;
  running->Send(node, index, value);
}

}  // namespace zov
