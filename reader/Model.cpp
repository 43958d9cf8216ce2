#include "reader/Model.h"

#include <GL/gl.h>

#include <algorithm>

#include "reader/TokenRules.h"
#include "scene/DrawingDefaults.h"
#include "support/MessageLog.h"
#include "support/SearchPath.h"
#include "textures/TextureBudget.h"

namespace zov {

namespace {

constexpr std::size_t kHeaderTokenSize = 50;
constexpr std::size_t kFirstLineLimit = 6;  // the compressed-file test reads 5 characters

}  // namespace

Model::Model(const std::string& fileName) : path(fileName.substr(0, kModelPathSize - 1)) {
  ModelTextureBudget().Reset();
  Load();
}

Model::~Model() {
  if (compiled) glDeleteLists(displayList, 1);
  // `owned` deletes every node once, in registration order.
  for (auto& node : owned) node.reset();
}

void Model::Load() {
  if (!FindFile(path, "r") || !stream.Open(path)) {
    FormatMessage("Objektbeschreibung '%s' nicht gefunden.", path.c_str());
    LogMessageBuffer();
    return;
  }
  if (IsCompressed()) {
    status = LoadStatus::kCompressed;
    ConsoleMessage("Datei ist binaer. Abbruch.");
    stream.Close();
    return;
  }
  stream.Rewind();
  if (!CheckHeader()) {
    status = LoadStatus::kUnknownFormat;
    FormatMessage("unbekanntes Dateiformat: %s", path.c_str());
    LogMessageBuffer();
  } else {
    FormatMessage("Lade VRML 2.0 - Datei: '%s'", path.c_str());
    LogMessageBuffer();
    status = LoadStatus::kRead;
    while (!stream.AtEnd()) ReadTopLevel();
  }
  stream.Close();
}

// The third byte of a gzip stream is its compression method, 8.
bool Model::IsCompressed() {
  const std::string line = stream.ReadLine(kFirstLineLimit);
  return line.size() >= 3 && line[2] == 8;
}

bool Model::CheckHeader() {
  bool found = false;
  while (!found) {
    const std::string token = stream.ReadRawToken(kHeaderTokenSize);
    if (token == "#VRML" || token == "VRML") {
      found = true;
    } else if (stream.AtEnd()) {
      return false;
    }
  }
  const bool version = stream.ReadRawToken(kHeaderTokenSize) == "V2.0";
  const bool encoding = stream.ReadRawToken(kHeaderTokenSize) == "utf8";
  stream.SkipRestOfLine();
  return version && encoding;
}

void Model::ReadTopLevel() {
  const std::string name = MakeInstanceName();
  // At the end of the file no token is left; the previous one is not acted
  // upon a second time (a flag on the last line would be reported twice).
  if (!stream.ReadToken()) return;
  if (stream.Is("#zov:NoTesselation")) {
    ConsoleMessage("NoTesselation flag found");
    tessellate = false;
    stream.SkipRestOfLine();
  } else if (stream.Is("#zov:NoDecalTexture")) {
    ConsoleMessage("NoDecalTexture flag found");
    noDecal = true;
    stream.SkipRestOfLine();
  } else if (stream.FirstChar() == '#') {
    stream.SkipRestOfLine();
  } else if (stream.Is("Group")) {
    ReadGroup(0, nullptr, name);
  } else if (stream.Is("Transform")) {
    ReadTransform(0, nullptr, name);
  }
}

void Model::RegisterNode(std::unique_ptr<Node> node) {
  if (referenceCount < kMaxRegisteredNodes) {
    registry.push_back(node.get());
    ++referenceCount;
  }
  owned.push_back(std::move(node));
}

Node* Model::ResolveUse() {
  stream.ReadToken();
  ++referenceCount;
  const std::string_view wanted = stream.Token().substr(0, kMaxNameLength);
  const auto found = std::find_if(registry.rbegin(), registry.rend(),
                                  [&](const Node* node) { return node->name == wanted; });
  if (found == registry.rend()) return nullptr;
  if (std::find(openNodes.begin(), openNodes.end(), *found) != openNodes.end()) return nullptr;
  return *found;
}

std::string Model::MakeInstanceName() const {
  return "zov_InstanceName_" + std::to_string(registry.size());
}

void Model::AddRoot(Node* node) {
  if (roots.size() < static_cast<std::size_t>(kMaxRoots)) roots.push_back(node);
}

Model::BodyScope::BodyScope(Model& owner, Node* node) : model(owner) { model.openNodes.push_back(node); }

Model::BodyScope::~BodyScope() { model.openNodes.pop_back(); }

void Model::Draw() {
  if (compiled) {
    glCallList(displayList);
    return;
  }
  displayList = glGenLists(1);
  glNewList(displayList, GL_COMPILE_AND_EXECUTE);
  ResetDrawingState();
  for (Node* root : roots) {
    glPushMatrix();
    root->Draw();
    glPopMatrix();
  }
  glEndList();
  compiled = true;
}

}  // namespace zov
