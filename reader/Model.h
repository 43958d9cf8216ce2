// One loaded VRML 2.0 file: the registry that owns every node read, the root
// list, the display list compiled on the first draw, and the node readers.
//
// Constructing a Model reads the file completely. The readers are
// operations of the Model; they are spread over several files by node
// group (grouping, appearance, geometry, vertex data, primitives).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "reader/DrawingAccount.h"
#include "reader/PrepareQueue.h"
#include "reader/TokenStream.h"
#include "scene/DrawProgram.h"
#include "scene/GlWorkQueue.h"
#include "scene/Node.h"
#include "scene/BackgroundNode.h"
#include "scene/SceneLights.h"
#include "scene/TransparentShapes.h"

namespace zov {

// How far loading got: the file was not found, was binary (a damaged gzip
// stream, or one too large to expand), had no header of a format zov reads,
// or was read.
enum class LoadStatus { kNotFound, kCompressed, kUnknownFormat, kRead };

class GroupingNode;
class IncludedFiles;
class ProtoTable;
struct ProtoScope;
class World;
enum class TextFormat;

// How far the reading of a model file has got, for another thread to show:
// the bytes of the file's text read so far and its size (0 until known).
struct LoadProgress {
  std::atomic<std::size_t> bytesRead{0};
  std::atomic<std::size_t> bytesTotal{0};
  // From 0 to 1.
  double Share() const;
};

class Model {
 public:
  // Reads the file completely, texture objects included, and starts its
  // world: needs the window's OpenGL context.
  explicit Model(const std::string& fileName);
  // Reads the file completely on a thread that need not hold the context,
  // reporting how far it got: its OpenGL work (texture objects) and the
  // start of its world wait for FinishOnContextThread.
  Model(const std::string& fileName, LoadProgress& progress);
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // Draws the roots through one display list, compiled and executed on the
  // first call and replayed afterwards.
  void Draw();
  // After the second constructor, on the thread that holds the context and
  // before the first Draw: does the OpenGL work the reading kept back and
  // starts the world (Scripts' initialize).
  void FinishOnContextThread();

  // --- Registry, used by the readers -------------------------------------
  // Takes ownership of the node, names it and registers it. A DEF name makes
  // it findable by USE; an empty name stands for a generated one, which no
  // USE finds.
  template <class T, class... Args>
  T* CreateNode(const std::string& name, Args&&... args) {
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = node.get();
    raw->SetName(name.empty() ? MakeInstanceName() : name);
    RegisterNode(std::move(node), !name.empty());
    return raw;
  }
  void RegisterNode(std::unique_ptr<Node> node, bool findable);
  // Reads the name after "USE" and returns the most recently registered node
  // that bears it, or null. A node whose body is still being read is refused:
  // using it would make the scene graph cyclic.
  Node* ResolveUse();
  std::string MakeInstanceName() const;
  void AddRoot(Node* node);
  // Reads VRML text (a Script's createVrmlFromString) into new nodes of the
  // model and returns its top-level nodes.
  std::vector<Node*> ReadVrmlText(const std::string& text);
  // The latest node registered under a DEF name in the current scope, or
  // null (ROUTE statements).
  Node* FindNamed(const std::string& name) const;
  // Gives the node the DEF name and makes USE find it in the current scope.
  void NameNode(Node* node, const std::string& name);

  // The model file, each included file and each prototype instance's body
  // are scopes: DEF names are found by USE only in their own scope, and
  // PROTO names from the given prototype scope on (reader/ProtoTable.h).
  class Scope {
   public:
    Scope(Model& model, ProtoScope* protos);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Model& model;
  };
  ProtoScope& CurrentProtoScope() { return *scopes.back().protos; }

  // Marks a node as being read for the lifetime of the scope.
  class BodyScope {
   public:
    BodyScope(Model& model, Node* node);
    ~BodyScope();
    BodyScope(const BodyScope&) = delete;
    BodyScope& operator=(const BodyScope&) = delete;

   private:
    Model& model;
  };
  // Bodies being read at the moment (the reading depth).
  int OpenNodeCount() const { return static_cast<int>(openNodes.size()); }

  // Grouping levels a node spans (1 for a group without grouping children,
  // 0 for any other node), noted once its body is read; a USE is placed only
  // where the levels it brings stay within the grouping depth.
  void NoteGroupingHeight(const Node* node, int height) { groupingHeights[node] = height; }
  int GroupingHeight(const Node* node) const {
    const auto found = groupingHeights.find(node);
    return found == groupingHeights.end() ? 0 : found->second;
  }

  // What the model draws and holds, and the budgets' reports
  // (reader/DrawingAccount.h).
  DrawingAccount& Account() { return account; }
  const DrawingAccount& Account() const { return account; }
  DrawnCount Drawn() const { return account.Drawn(); }
  // Nodes a USE in a children list places a second time, which the first
  // draw compiles into lists of their own (reader/SharedLists.h).
  void NoteShared(const Node* node) { sharedNodes.insert(node); }
  bool IsShared(const Node* node) const { return sharedNodes.count(node) != 0; }

  // --- Included files (InlineReader.cpp) --------------------------------------
  // Reads the VRML 2.0 file at `file` into `parent` as children at `level`;
  // the including file's stream is resumed afterwards. False, with a log
  // line, when the file cannot be read, includes itself or a budget refuses
  // it.
  bool ReadIncludedFile(const std::string& file, GroupingNode* parent, int level);
  // The prototypes read so far (ProtoReaders.cpp).
  ProtoTable& Protos();
  // The files read besides the model's own, and their budgets.
  IncludedFiles& Included() { return *included; }
  // The file whose tokens are being read: the model file or an included one.
  const std::string& CurrentFile() const { return includeStack.empty() ? path : includeStack.back(); }
  void ReportBudgetOnce(BudgetReport which, const std::string& text) { account.ReportOnce(which, text); }
  // A text that ends inside a node (reader/TextEnd.cpp): a node reader that
  // returns at the end of the text with its body still open (more braces
  // open than the `outside` counted before its own) notes its keyword and
  // DEF name, innermost first; once the text is read they are named in one
  // log line.
  void NoteNodeCut(std::string_view keyword, const std::string& name, long outside) {
    if (stream.AtEnd() && stream.OpenBrackets() > outside) RecordCutNode(keyword, name);
  }

  // --- Token layer ----------------------------------------------------------
  TokenStream& Stream() { return stream; }
  void ReadToken() { stream.ReadToken(); }
  bool AtEnd() const { return stream.AtEnd(); }
  bool TokenIs(const char* text) const { return stream.Is(text); }

  // --- State, readable by tests and the viewer ------------------------------
  const std::string& Path() const { return path; }
  LoadStatus Status() const { return status; }
  const std::vector<Node*>& Roots() const { return roots; }
  const std::vector<Node*>& Registry() const { return registry; }
  int NodeCount() const { return static_cast<int>(registry.size()); }
  int OwnedNodeCount() const { return static_cast<int>(owned.size()); }
  int ReferenceCount() const { return referenceCount; }
  bool IsCompiled() const { return compiled; }
  // Runs the set's PrepareDrawing, on another core when the set is large;
  // the load ends once every set is prepared.
  void PrepareDrawing(IndexedFaceSetNode& set);

  // The model's running world: clock, routes, sensors, Scripts
  // (scene/runtime/World.h). It starts once the file is read.
  World& Runtime() { return *world; }
  const World& Runtime() const { return *world; }
  // Advances the world to `time` seconds after the load (one time stamp).
  void AdvanceTo(double time);

  // Draws the file's first Background, if any, with the view's rotation on
  // a sphere of the given radius (ModelLook.cpp).
  void DrawBackground(const float (&view)[16], float radius);
  bool HasBackground() const { return background != nullptr; }
  // Places of shapes drawn after the opaque ones, blended.
  std::size_t TransparentPlaceCount() const { return later.PlaceCount(); }
  // The first display list of the model's frame.
  unsigned DisplayList() const { return frame.FirstList(); }
  const DrawProgram& Frame() const { return frame; }

  int nextTextureName = 1;
  bool tessellate = true;
  bool noDecal = false;
  // "#zov:OldGeometry": primitives, generated normals and texture
  // coordinates follow the conventions zov drew with before it followed
  // VRML97's definitions, so a model made for them keeps its look.
  bool oldGeometry = false;
  std::size_t textGlyphs = 0;  // set by the Text nodes so far

 private:
  void Read();
  void StartWorld();
  void Load();
  // Lets go of the compiled frame and the shared lists, so the next Draw
  // compiles them again (an event changed a node they held).
  void ForgetCompiledFrame();
  void ReadGuarded(TextFormat format);
  void Abandon();
  // The frame's look (ModelLook.cpp): the lights found and the drawing
  // rules set before compiling, the lights' prologue and the roots' scope
  // in the first list, its end, after each frame the transparent shapes and
  // what the frame set undone, and forgetting it all with the frame.
  void FindBackground();
  void PrepareLook();
  void BeginLook();
  void EndLook();
  void FinishLook();
  void ForgetLook();
  // Reads the rest of the current text in its format into `parent` (the
  // roots when null) at `level`, then logs what the text's maker reported.
  void ReadContent(TextFormat format, GroupingNode* parent, int level);
  void RecordCutNode(std::string_view keyword, const std::string& name);
  // Logs the line of a text that ended inside a node, once it is read.
  void ReportCutText();

  TokenStream stream;
  std::string path;
  std::vector<std::unique_ptr<Node>> owned;      // every node built, in order
  std::vector<Node*> registry;                   // every node read, in order
  struct NameScope {
    std::unordered_map<std::string, Node*> names;  // the latest node of each DEF name
    ProtoScope* protos = nullptr;
  };
  std::vector<NameScope> scopes;  // innermost last; the model file's first
  std::unordered_map<const Node*, int> groupingHeights;
  DrawingAccount account;
  std::unordered_set<const Node*> sharedNodes;
  std::vector<Node*> roots;
  std::vector<const Node*> openNodes;     // nodes whose body is being read
  std::vector<std::string> includeStack;  // included files being read, outermost first
  std::vector<std::string> cutNodes;      // the open nodes where the text ended, innermost first
  std::unique_ptr<IncludedFiles> included;
  std::size_t textFromScripts = 0;
  std::shared_ptr<ProtoTable> protos;
  int referenceCount = 0;
  LoadStatus status = LoadStatus::kNotFound;
  bool compiled = false;
  DrawProgram frame;
  std::unique_ptr<World> world;
  SceneLights lights;
  TransparentShapes later;  // drawn after the opaque shapes of each frame
  BackgroundNode* background = nullptr;
  Placement backgroundTurn;
  PrepareQueue* preparing = nullptr;  // while the file is read
  LoadProgress* progress = nullptr;    // while the file is read, when it is watched
  GlWorkQueue glWork;                  // kept back while the file was read
};

}  // namespace zov
