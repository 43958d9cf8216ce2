#include "reader/Model.h"

#include <GL/gl.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "reader/GroupingFields.h"
#include "reader/IncludedFiles.h"
#include "reader/NodeReaders.h"
#include "reader/OpenModelText.h"
#include "reader/ProtoTable.h"
#include "reader/ReaderBudgets.h"
#include "reader/SharedLists.h"
#include "reader/TokenRules.h"
#include "reader/Vrml1Builder.h"
#include "scene/DrawingDefaults.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/MatrixNesting.h"
#include "scene/Placement.h"
#include "scene/runtime/World.h"
#include "support/MessageLog.h"
#include "textures/TextureBudget.h"

namespace zov {

double LoadProgress::Share() const {
  const std::size_t total = bytesTotal.load(std::memory_order_relaxed);
  if (total == 0) return 0.0;
  return std::min(1.0, static_cast<double>(bytesRead.load(std::memory_order_relaxed)) / static_cast<double>(total));
}

Model::Model(const std::string& fileName)
    : path(fileName), included(std::make_unique<IncludedFiles>()), world(std::make_unique<World>()) {
  Read();
  StartWorld();
}

Model::Model(const std::string& fileName, LoadProgress& watched)
    : path(fileName), included(std::make_unique<IncludedFiles>()), world(std::make_unique<World>()),
      progress(&watched) {
  const GlWorkQueue::Collect collect(glWork);
  Read();
  progress = nullptr;
}

void Model::Read() {
  scopes.push_back({{}, Protos().NewFileScope()});
  ModelTextureBudget().Reset();
  Load();
  world->worldUrl = path;
  world->createVrml = [this](const std::string& text) { return ReadVrmlText(text); };
  world->placementOf = [this](const Node& node, Placement& placement) {
    return FindPlacementOf(roots, node, placement);
  };
  if (progress != nullptr) progress->bytesRead.store(progress->bytesTotal.load());
}

// Scripts' initialize runs here, so a world only ever runs on the window's
// thread.
void Model::StartWorld() {
  if (status == LoadStatus::kRead) world->Start(registry);
}

void Model::FinishOnContextThread() {
  glWork.RunAll();
  StartWorld();
}

Model::~Model() {
  // Scripts end while every node they may hold is still there.
  world->Shutdown();
  world.reset();
  for (const auto& node : owned) {
    if (node->sharedList != 0) glDeleteLists(node->sharedList, 1);
  }
  // `owned` deletes every node once, in registration order.
  for (auto& node : owned) node.reset();
}

void Model::Load() {
  const OpenedText opened = OpenModelText(stream, path, TextRole::kModel);
  switch (opened.status) {
    case OpenStatus::kNotFound:
      status = LoadStatus::kNotFound;
      return;
    case OpenStatus::kBinary:
    case OpenStatus::kTooLarge:
      status = LoadStatus::kCompressed;
      return;
    case OpenStatus::kOpened:
      break;
  }
  // A text made while it is read (X3D XML) has no size to measure the
  // reading against until it is complete.
  if (progress != nullptr && !stream.TextMadeWhileRead()) {
    progress->bytesTotal.store(stream.Text().size(), std::memory_order_relaxed);
    stream.WatchProgress(&progress->bytesRead);
  }
  if (opened.format == TextFormat::kUnknown) {
    status = LoadStatus::kUnknownFormat;
  } else {
    status = LoadStatus::kRead;
    account.AddText(path, stream.Text().size());
    ReadGuarded(opened.format);
    FindBackground();
  }
  stream.Close();
}

// Memory running out part-way (a vector that cannot grow, on the reader's
// thread or a worker's) ends this load, not the program: the model stays
// empty and says so once.
void Model::ReadGuarded(TextFormat format) {
  try {
    PrepareQueue queue;
    preparing = &queue;
    ReadContent(format, nullptr, -1);
    queue.Finish();
    preparing = nullptr;
  } catch (const std::bad_alloc&) {
    Abandon();
  } catch (const std::length_error&) {
    Abandon();
  }
}

void Model::Abandon() {
  preparing = nullptr;
  // The routes read so far point at the nodes: a new world before they go.
  world = std::make_unique<World>();
  world->worldUrl = path;
  world->createVrml = [this](const std::string& text) { return ReadVrmlText(text); };
  roots.clear();
  // The prototypes, their scopes and the instances being read when memory
  // ran out go with the nodes.
  protos = std::make_shared<ProtoTable>();
  scopes.assign(1, NameScope{{}, protos->NewFileScope()});
  included = std::make_unique<IncludedFiles>();
  registry.clear();
  openNodes.clear();
  includeStack.clear();
  cutNodes.clear();
  glWork.Clear();  // it may name nodes that go now
  std::vector<std::unique_ptr<Node>>().swap(owned);
  account = DrawingAccount();
  FormatMessage("Nicht genug Speicher: Modell '%s' nicht geladen.", path.c_str());
  LogLine();
}

void Model::ReadContent(TextFormat format, GroupingNode* parent, int level) {
  switch (format) {
    case TextFormat::kVrml1:
      ReadVrml1Content(*this, parent, level);
      break;
    case TextFormat::kVrml2:
    case TextFormat::kX3d:
      ReadFileContent(*this, parent, level);
      break;
    case TextFormat::kUnknown:
      break;
  }
  ReportCutText();
  for (const std::string& message : stream.SourceMessages()) LogLine(message.c_str());
}

void Model::RegisterNode(std::unique_ptr<Node> node, bool findable) {
  registry.push_back(node.get());
  ++referenceCount;
  if (findable) scopes.back().names[node->name] = node.get();
  owned.push_back(std::move(node));
}

Node* Model::ResolveUse() {
  stream.ReadToken();
  ++referenceCount;
  const auto& named = scopes.back().names;
  const auto found = named.find(std::string(stream.Token()));
  if (found == named.end()) return nullptr;
  if (std::find(openNodes.begin(), openNodes.end(), found->second) != openNodes.end()) return nullptr;
  return found->second;
}

std::string Model::MakeInstanceName() const { return "zov_InstanceName_" + std::to_string(registry.size()); }

void Model::AddRoot(Node* node) { roots.push_back(node); }

Node* Model::FindNamed(const std::string& name) const {
  const auto& named = scopes.back().names;
  const auto found = named.find(name);
  return found == named.end() ? nullptr : found->second;
}

void Model::NameNode(Node* node, const std::string& name) {
  node->SetName(name);
  scopes.back().names[name] = node;
}

Model::Scope::Scope(Model& owner, ProtoScope* protos) : model(owner) { model.scopes.push_back({{}, protos}); }

Model::Scope::~Scope() { model.scopes.pop_back(); }

void Model::AdvanceTo(double time) {
  if (world->IsStill()) return;
  world->AdvanceTo(time);
}

void Model::ForgetCompiledFrame() {
  for (const auto& node : owned) {
    if (node->sharedList != 0) glDeleteLists(node->sharedList, 1);
    node->sharedList = 0;
  }
  frame.Clear();
  ForgetLook();
  compiled = false;
}

Model::BodyScope::BodyScope(Model& owner, Node* node) : model(owner) { model.openNodes.push_back(node); }

Model::BodyScope::~BodyScope() { model.openNodes.pop_back(); }

void Model::PrepareDrawing(IndexedFaceSetNode& set) {
  if (preparing != nullptr) {
    preparing->Post(set);
  } else {
    PrepareQueue::Run(set);
  }
}

void Model::Draw() {
  if (world->TakeRecompileRequest() && compiled) ForgetCompiledFrame();
  if (compiled) {
    frame.Replay();
    FinishLook();
    return;
  }
  DrawProgram::NoteDriver();
  PrepareLook();
  MatrixNesting::BeginFrame();
  CompileSharedLists(*this);
  frame.Begin();
  ResetDrawingState();
  BeginLook();
  for (Node* root : roots) {
    const bool pushed = MatrixNesting::TryPush();
    DrawOrCall(*root);
    if (pushed) MatrixNesting::Pop();
  }
  EndLook();
  frame.End();
  compiled = frame.Complete();
  FinishLook();
  // An incomplete frame is compiled again: its transparent shapes too.
  if (!compiled) ForgetLook();
}

}  // namespace zov
