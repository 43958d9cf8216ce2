// The engine: creation with the bounded heap, the natives the prelude's
// Browser and SFNode objects call, guarded entry, and the conversions
// between field values and script values.
#include "scene/runtime/ScriptEngine.h"

#include <duktape.h>

#include <algorithm>
#include <cstring>

#include "scene/runtime/RuntimeBudgets.h"
#include "scene/runtime/ScriptGuard.h"
#include "scene/runtime/ScriptPrelude.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

ScriptEngine& EngineOf(duk_context* ctx) {
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, "zovEngine");
  auto* engine = static_cast<ScriptEngine*>(duk_get_pointer(ctx, -1));
  duk_pop_2(ctx);
  return *engine;
}

// The engine cannot go on (out of memory where it cannot throw): the run
// is left and the engine let go.
void OnFatal(void*, const char*) { LeaveGuardedRun(); }

using NativeBody = duk_ret_t (*)(duk_context*, ScriptEngine&);

// Natives run with the time limit's jump deferred; a failure is returned
// as an error code, never thrown past our own frames.
template <NativeBody F>
duk_ret_t Native(duk_context* ctx) {
  duk_ret_t result = 0;
  {
    DeferJump defer;
    result = F(ctx, EngineOf(ctx));
  }
  return result;
}

duk_ret_t Time(duk_context* ctx, ScriptEngine& e) {
  duk_push_number(ctx, e.Host().Now());
  return 1;
}

duk_ret_t WorldUrl(duk_context* ctx, ScriptEngine& e) {
  const std::string url = e.Host().WorldUrl();
  duk_push_string(ctx, url.c_str());
  return 1;
}

duk_ret_t Print(duk_context* ctx, ScriptEngine& e) {
  e.Host().Print(duk_safe_to_string(ctx, 0));
  return 0;
}

duk_ret_t LoadUrl(duk_context*, ScriptEngine& e) {
  const FieldValue urls = e.Take(0, FieldType::kMFString);
  if (!urls.texts.empty()) e.Host().LoadUrl(urls.texts[0]);
  return 0;
}

duk_ret_t CreateVrml(duk_context* ctx, ScriptEngine& e) {
  FieldValue nodes = FieldValue::Default(FieldType::kMFNode);
  nodes.nodes = e.Host().CreateVrml(duk_safe_to_string(ctx, 0));
  e.Push(nodes);
  return 1;
}

duk_ret_t Route(duk_context* ctx, ScriptEngine& e) {
  Node* from = e.Take(0, FieldType::kSFNode).nodes[0];
  Node* to = e.Take(2, FieldType::kSFNode).nodes[0];
  if (from == nullptr || to == nullptr) return DUK_RET_TYPE_ERROR;
  e.Host().Route(*from, duk_safe_to_string(ctx, 1), *to, duk_safe_to_string(ctx, 3), duk_to_boolean(ctx, 4));
  return 0;
}

duk_ret_t NodeGet(duk_context* ctx, ScriptEngine& e) {
  Node* node = e.NodeOfHandle(duk_to_int(ctx, 0));
  FieldValue value;
  if (node == nullptr || !e.Host().ReadNodeField(*node, duk_safe_to_string(ctx, 1), value)) return 0;
  e.Push(value);
  return 1;
}

duk_ret_t NodeSet(duk_context* ctx, ScriptEngine& e) {
  Node* node = e.NodeOfHandle(duk_to_int(ctx, 0));
  if (node == nullptr) return DUK_RET_TYPE_ERROR;
  const std::string field = duk_safe_to_string(ctx, 1);
  const FieldType type = e.Host().EventInType(*node, field);
  if (type == FieldType::kNone) return DUK_RET_TYPE_ERROR;
  e.Host().WriteNodeField(*node, field, e.Take(2, type));
  return 0;
}

void Install(duk_context* ctx, const char* name, duk_c_function f, duk_idx_t args) {
  duk_push_c_function(ctx, f, args);
  duk_put_global_string(ctx, name);
}

// A job run inside the guard: one protected call of `body` on the engine.
struct Job {
  duk_context* ctx;
  duk_safe_call_function body;
  void* data;
  duk_int_t result;
};

void RunJob(void* data) {
  auto* job = static_cast<Job*>(data);
  job->result = duk_safe_call(job->ctx, job->body, job->data, 0, 1);
}

duk_ret_t EvalBody(duk_context* ctx, void* data) {
  duk_push_string(ctx, static_cast<const char*>(data));
  duk_eval(ctx);
  return 1;
}

}  // namespace

ScriptEngine::ScriptEngine(std::string scriptName, ScriptHost& scriptHost)
    : name(std::move(scriptName)), host(scriptHost), heap(kMaxScriptBytes) {
  context = duk_create_heap(ScriptHeap::DukAlloc, ScriptHeap::DukRealloc, ScriptHeap::DukFree, &heap, OnFatal);
}

ScriptEngine::~ScriptEngine() {
  if (context != nullptr) duk_destroy_heap(context);
}

void ScriptEngine::Report(const char* what) {
  FormatMessage("Script '%s': %s", name.c_str(), what);
  LogLine();
}

void ScriptEngine::Stop(const char* why) {
  Report(why);
  // The engine may have been left anywhere: its memory goes as a whole.
  context = nullptr;
  heap.ReleaseAll();
}

// Runs `body` guarded and protected, its result (or error) left on the
// engine's stack. False, and the engine stopped, when the time or memory
// ran out; `threw` tells whether the body threw.
bool ScriptEngine::Enter(duk_safe_call_function body, void* data, bool& threw) {
  threw = false;
  if (context == nullptr) return false;
  // The world's Scripts together are out of time: this one waits.
  const double worldLeft = host.ScriptTimeLeft();
  if (worldLeft <= 0.0) return false;
  Job job{context, body, data, DUK_EXEC_SUCCESS};
  const double start = ThreadMilliseconds();
  const bool finished =
      RunGuarded(std::min(kMaxScriptMillisecondsPerTimeStamp - usedMilliseconds, worldLeft), RunJob, &job);
  const double took = ThreadMilliseconds() - start;
  usedMilliseconds += took;
  host.ChargeScriptTime(took);
  if (finished && !heap.LimitReached()) {
    threw = job.result != DUK_EXEC_SUCCESS;
    return true;
  }
  if (heap.LimitReached()) {
    Stop(("mehr als " + std::to_string(kMaxScriptBytes >> 20) + " MB Speicher: abgebrochen und abgeschaltet.").c_str());
  } else {
    Stop(("laenger als " + std::to_string(static_cast<int>(kMaxScriptMillisecondsPerTimeStamp)) +
          " ms gelaufen: abgebrochen und abgeschaltet.")
             .c_str());
  }
  return false;
}

// Pops the result of Enter; a thrown error is logged with its message.
void ScriptEngine::Finish(bool threw) {
  if (context == nullptr) return;
  if (threw && ++errors <= kReportedErrors) {
    const std::string message = std::string("Fehler: ") + duk_safe_to_string(context, -1);
    Report(message.c_str());
    if (errors == kReportedErrors) Report("weitere Fehler werden nicht gemeldet.");
  }
  duk_pop(context);
}

bool ScriptEngine::Load() {
  if (context == nullptr) return false;
  duk_push_global_stash(context);
  duk_push_pointer(context, this);
  duk_put_prop_string(context, -2, "zovEngine");
  duk_pop(context);
  Install(context, "__zovTime", Native<Time>, 0);
  Install(context, "__zovWorldUrl", Native<WorldUrl>, 0);
  Install(context, "__zovPrint", Native<Print>, 1);
  Install(context, "__zovLoadUrl", Native<LoadUrl>, 1);
  Install(context, "__zovCreateVrml", Native<CreateVrml>, 1);
  Install(context, "__zovRoute", Native<Route>, 5);
  Install(context, "__zovNodeGet", Native<NodeGet>, 2);
  Install(context, "__zovNodeSet", Native<NodeSet>, 3);
  return Evaluate(ScriptPrelude());
}

bool ScriptEngine::Evaluate(const std::string& source) {
  bool threw = false;
  if (!Enter(EvalBody, const_cast<char*>(source.c_str()), threw)) return false;
  Finish(threw);
  return !threw;
}

namespace {

struct GlobalArgs {
  ScriptEngine* engine;
  const char* name;
  const FieldValue* value;
};

duk_ret_t SetGlobalBody(duk_context* ctx, void* data) {
  auto* a = static_cast<GlobalArgs*>(data);
  a->engine->Push(*a->value);
  duk_put_global_string(ctx, a->name);
  return 0;
}

duk_ret_t DeclareOutBody(duk_context* ctx, void* data) {
  auto* a = static_cast<GlobalArgs*>(data);
  duk_get_global_string(ctx, "__zovDeclareOut");
  duk_push_string(ctx, a->name);
  a->engine->Push(*a->value);
  duk_call(ctx, 2);
  return 0;
}

struct CallArgs {
  ScriptEngine* engine;
  const char* name;
  const std::vector<FieldValue>* arguments;
};

duk_ret_t CallBody(duk_context* ctx, void* data) {
  auto* a = static_cast<CallArgs*>(data);
  duk_get_global_string(ctx, a->name);
  for (const FieldValue& v : *a->arguments) a->engine->Push(v);
  duk_call(ctx, static_cast<duk_idx_t>(a->arguments->size()));
  return 0;
}

struct TakeArgs {
  ScriptEngine* engine;
  const char* name;
  FieldType type;
  FieldValue* out;
  bool* assigned;
};

// Reads an eventOut's value and whether it was assigned, and clears the mark.
duk_ret_t TakeOutBody(duk_context* ctx, void* data) {
  auto* a = static_cast<TakeArgs*>(data);
  duk_get_global_string(ctx, a->name);
  *a->out = a->engine->Take(-1, a->type);
  duk_pop(ctx);
  duk_get_global_string(ctx, "__zovSent");
  *a->assigned = duk_get_prop_string(ctx, -1, a->name) && duk_to_boolean(ctx, -1);
  duk_pop(ctx);
  duk_del_prop_string(ctx, -1, a->name);
  duk_pop(ctx);
  return 0;
}

}  // namespace

void ScriptEngine::SetGlobal(const std::string& global, const FieldValue& value) {
  GlobalArgs args{this, global.c_str(), &value};
  bool threw = false;
  if (Enter(SetGlobalBody, &args, threw)) Finish(threw);
}

void ScriptEngine::DeclareEventOut(const std::string& global, const FieldValue& initial) {
  GlobalArgs args{this, global.c_str(), &initial};
  bool threw = false;
  if (Enter(DeclareOutBody, &args, threw)) Finish(threw);
  lastSent[global] = initial;
}

std::vector<std::pair<std::string, FieldValue>> ScriptEngine::TakeSentEventOuts(
    const std::vector<std::pair<std::string, FieldType>>& eventOuts) {
  std::vector<std::pair<std::string, FieldValue>> sent;
  for (const auto& out : eventOuts) {
    FieldValue value;
    bool assigned = false;
    TakeArgs args{this, out.first.c_str(), out.second, &value, &assigned};
    bool threw = false;
    if (!Enter(TakeOutBody, &args, threw)) break;
    Finish(threw);
    if (threw) continue;
    FieldValue& last = lastSent[out.first];
    if (!assigned && value == last) continue;
    last = value;
    sent.emplace_back(out.first, std::move(value));
  }
  return sent;
}

bool ScriptEngine::HasFunction(const std::string& function) {
  if (context == nullptr) return false;
  duk_get_global_string(context, function.c_str());
  const bool callable = duk_is_function(context, -1);
  duk_pop(context);
  return callable;
}

bool ScriptEngine::Call(const std::string& function, const std::vector<FieldValue>& arguments) {
  if (!HasFunction(function)) return false;
  CallArgs args{this, function.c_str(), &arguments};
  bool threw = false;
  if (!Enter(CallBody, &args, threw)) return false;
  Finish(threw);
  return !threw;
}

// --- Conversions -------------------------------------------------------------

int ScriptEngine::HandleOf(Node* node) {
  const auto found = handleOf.find(node);
  if (found != handleOf.end()) return found->second;
  handles.push_back(node);
  const int handle = static_cast<int>(handles.size()) - 1;
  handleOf[node] = handle;
  return handle;
}

Node* ScriptEngine::NodeOfHandle(int handle) const {
  return handle >= 0 && handle < static_cast<int>(handles.size()) ? handles[static_cast<std::size_t>(handle)]
                                                                  : nullptr;
}

void ScriptEngine::PushNode(Node* node) {
  if (node == nullptr) {
    duk_push_null(context);
    return;
  }
  duk_get_global_string(context, "__zovWrapNode");
  duk_push_int(context, HandleOf(node));
  duk_call(context, 1);
}

namespace {

const char* ConstructorOf(FieldType type) {
  switch (type) {
    case FieldType::kSFVec2f:
      return "SFVec2f";
    case FieldType::kSFVec3f:
      return "SFVec3f";
    case FieldType::kSFColor:
      return "SFColor";
    case FieldType::kSFRotation:
      return "SFRotation";
    default:
      return nullptr;
  }
}

// One entry of a value: entry `i` of a list, or the value itself.
FieldValue EntryOf(const FieldValue& value, std::size_t i) {
  const FieldType type = EntryType(value.type);
  FieldValue entry = FieldValue::Default(type);
  const std::size_t width = static_cast<std::size_t>(NumbersPerEntry(type));
  switch (value.type) {
    case FieldType::kMFInt32:
      entry.ints[0] = value.ints[i];
      break;
    case FieldType::kMFTime:
      entry.times[0] = value.times[i];
      break;
    case FieldType::kMFString:
      entry.texts[0] = value.texts[i];
      break;
    case FieldType::kMFNode:
      entry.nodes[0] = value.nodes[i];
      break;
    default:
      entry.floats.assign(value.floats.begin() + static_cast<std::ptrdiff_t>(i * width),
                          value.floats.begin() + static_cast<std::ptrdiff_t>((i + 1) * width));
      break;
  }
  return entry;
}

}  // namespace

void ScriptEngine::Push(const FieldValue& value) {
  duk_context* ctx = context;
  if (IsListType(value.type)) {
    duk_get_global_string(ctx, FieldTypeName(value.type));
    duk_new(ctx, 0);
    const std::size_t count = value.EntryCount();
    for (std::size_t i = 0; i < count; ++i) {
      Push(EntryOf(value, i));
      duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
    }
    return;
  }
  if (const char* constructor = ConstructorOf(value.type)) {
    duk_get_global_string(ctx, constructor);
    for (float f : value.floats) duk_push_number(ctx, f);
    duk_new(ctx, static_cast<duk_idx_t>(value.floats.size()));
    return;
  }
  switch (value.type) {
    case FieldType::kSFBool:
      duk_push_boolean(ctx, value.flag);
      break;
    case FieldType::kSFInt32:
      duk_push_int(ctx, value.ints.empty() ? 0 : value.ints[0]);
      break;
    case FieldType::kSFString:
      duk_push_lstring(ctx, value.texts.empty() ? "" : value.texts[0].data(),
                       value.texts.empty() ? 0 : value.texts[0].size());
      break;
    case FieldType::kSFNode:
      PushNode(value.nodes.empty() ? nullptr : value.nodes[0]);
      break;
    case FieldType::kSFImage: {
      duk_get_global_string(ctx, "SFImage");
      for (int k = 0; k < 3; ++k) duk_push_int(ctx, k < static_cast<int>(value.ints.size()) ? value.ints[k] : 0);
      duk_push_array(ctx);
      for (std::size_t i = 3; i < value.ints.size(); ++i) {
        duk_push_int(ctx, value.ints[i]);
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i - 3));
      }
      duk_new(ctx, 4);
      break;
    }
    default:
      duk_push_number(ctx, value.Number());
      break;
  }
}

FieldValue ScriptEngine::Take(int index, FieldType type) {
  duk_context* ctx = context;
  const duk_idx_t at = duk_normalize_index(ctx, index);
  FieldValue value = FieldValue::Default(type);
  if (IsListType(type)) {
    const FieldType entry = EntryType(type);
    value = FieldValue::Default(type);
    const bool list = duk_is_array(ctx, at);
    const duk_size_t count = list ? duk_get_length(ctx, at) : (duk_is_null_or_undefined(ctx, at) ? 0 : 1);
    for (duk_size_t i = 0; i < count; ++i) {
      if (list) duk_get_prop_index(ctx, at, static_cast<duk_uarridx_t>(i));
      const FieldValue one = Take(list ? -1 : at, entry);
      if (list) duk_pop(ctx);
      value.floats.insert(value.floats.end(), one.floats.begin(), one.floats.end());
      value.ints.insert(value.ints.end(), one.ints.begin(), one.ints.end());
      value.times.insert(value.times.end(), one.times.begin(), one.times.end());
      value.texts.insert(value.texts.end(), one.texts.begin(), one.texts.end());
      if (type == FieldType::kMFNode && one.nodes[0] != nullptr) value.nodes.push_back(one.nodes[0]);
    }
    return value;
  }
  const int numbers = NumbersPerEntry(type);
  switch (type) {
    case FieldType::kSFBool:
      value.flag = duk_to_boolean(ctx, at) != 0;
      break;
    case FieldType::kSFInt32:
      value.ints[0] = static_cast<std::int32_t>(duk_to_int(ctx, at));
      break;
    case FieldType::kSFTime:
      value.times[0] = duk_to_number(ctx, at);
      break;
    case FieldType::kSFFloat:
      value.floats[0] = static_cast<float>(duk_to_number(ctx, at));
      break;
    case FieldType::kSFString:
      value.texts[0] = duk_safe_to_string(ctx, at);
      break;
    case FieldType::kSFNode:
      if (duk_is_object(ctx, at)) {
        duk_get_prop_string(ctx, at, "__zovHandle");
        value.nodes[0] = duk_is_number(ctx, -1) ? NodeOfHandle(duk_get_int(ctx, -1)) : nullptr;
        duk_pop(ctx);
      }
      break;
    case FieldType::kSFImage:
      if (duk_is_object(ctx, at)) {
        value.ints.clear();
        for (const char* key : {"width", "height", "comp"}) {
          duk_get_prop_string(ctx, at, key);
          value.ints.push_back(static_cast<std::int32_t>(duk_to_int(ctx, -1)));
          duk_pop(ctx);
        }
        duk_get_prop_string(ctx, at, "array");
        const duk_size_t count = duk_is_array(ctx, -1) ? duk_get_length(ctx, -1) : 0;
        for (duk_size_t i = 0; i < count; ++i) {
          duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(i));
          value.ints.push_back(static_cast<std::int32_t>(duk_to_int(ctx, -1)));
          duk_pop(ctx);
        }
        duk_pop(ctx);
      }
      break;
    default:
      if (duk_is_object(ctx, at)) {
        for (int k = 0; k < numbers; ++k) {
          duk_get_prop_index(ctx, at, static_cast<duk_uarridx_t>(k));
          value.floats[static_cast<std::size_t>(k)] = static_cast<float>(duk_to_number(ctx, -1));
          duk_pop(ctx);
        }
      }
      break;
  }
  return value;
}

}  // namespace zov
