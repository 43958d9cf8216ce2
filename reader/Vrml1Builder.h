// Turns a VRML 1.0 tree into zov's scene graph by traversing it as VRML 1.0
// draws: property nodes change the state, shapes are built from it.
//
// Transforms are not kept as nodes of their own: the current matrix is
// state, and shapes drawn under the same matrix go into one Transform whose
// fields make that matrix. Grouping nodes get no node either, unless a USE
// draws them again: then the first traversal builds a Group, and each later
// USE under the same properties places that Group once more (under its own
// Transform), as a VRML97 USE does, and takes over the state it leaves
// behind; under other properties the node is traversed again. A shape node
// drawn again under the same properties reuses its scene nodes. Every
// traversal repeated through USE counts against a budget
// (reader/ReaderBudgets.h).
//
// Sections: Vrml1Builder.cpp holds the traversal, grouping nodes,
// transforms and properties; Vrml1Lights.cpp the lights; Vrml1Shapes.cpp the shapes; Vrml1Appearance.cpp
// the appearances, materials and textures; Vrml1Geometry.cpp the face,
// line and point sets with their bindings.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "reader/Vrml1State.h"
#include "reader/Vrml1Tree.h"

namespace zov {

class AppearanceNode;
class GroupingNode;
class IndexedFaceSetNode;
class Model;
class Node;
class ShapeNode;
class VertexDataNode;

// Reads the rest of the model's current text as VRML 1.0 and attaches what
// it draws to `parent` (the model's roots when null) standing at `level`.
void ReadVrml1Content(Model& model, GroupingNode* parent, int level);

class Vrml1Builder {
 public:
  Vrml1Builder(Model& owner, Vrml1Tree& read) : model(owner), tree(read) {}
  void Build(GroupingNode* parent, int level);

 private:
  // --- Vrml1Builder.cpp ---------------------------------------------------
  void Traverse(Vrml1Node& node, Vrml1State& state, int depth);
  // What of the state a grouping node lets through to the nodes after it.
  enum class Scope { kKeepsState, kKeepsMatrix, kPassesState };
  // A grouping node built as a Group of its own for the properties it was
  // entered with: the properties it leaves and the matrix it moves by.
  struct BuiltGroup {
    Vrml1Properties entry;
    Node* group;
    Vrml1Properties exit;
    Placement movedBy;
    bool moved;
  };
  void TraverseChildren(Vrml1Node& node, Vrml1State& state, int depth);
  void TraverseGroup(Vrml1Node& node, Vrml1State& state, int depth, Scope scope);
  void Leave(Vrml1State& state, const Vrml1State& inner, Scope scope);
  void Leave(Vrml1State& state, const BuiltGroup& group);
  void TraverseLod(Vrml1Node& node, Vrml1State& state, int depth);
  void ReadInline(Vrml1Node& node, Vrml1State& state);
  void Transform(Vrml1Node& node, Vrml1State& state);
  void SetProperty(Vrml1Node& node, Vrml1State& state);
  void PlaceCamera(Vrml1Node& node, Vrml1State& state);
  // Attaches a node where the state's shapes go; false when the drawing
  // budget refuses a node placed again.
  bool Place(Vrml1State& state, Node* node, bool again);
  // The state inside a new group placed where the state's shapes go.
  Vrml1State Inside(Vrml1State& state, GroupingNode* group);
  // Notes the drawing counts of the groups made since `start`.
  void NoteMadeSince(std::size_t start);
  // Counts a traversal of a node that was traversed before; false once the
  // budget is spent.
  bool CountVisit(const Vrml1Node& node);

  // --- Vrml1Lights.cpp ----------------------------------------------------
  void PlaceLight(const Vrml1Node& node, Vrml1State& state);
  Node* MakeLight(const Vrml1Node& node);

  // --- Vrml1Shapes.cpp ----------------------------------------------------
  void BuildShape(Vrml1Node& node, Vrml1State& state);
  std::vector<Node*> MakeShapes(Vrml1Node& node, const Vrml1Properties& p, bool keep);
  ShapeNode* MakeShape(Node* geometry, AppearanceNode* appearance);
  void MakeCube(const Vrml1Node& node, const Vrml1Properties& p, std::vector<Node*>& shapes);
  void MakeCone(const Vrml1Node& node, const Vrml1Properties& p, std::vector<Node*>& shapes);
  void MakeCylinder(const Vrml1Node& node, const Vrml1Properties& p, std::vector<Node*>& shapes);
  void MakeSphere(const Vrml1Node& node, const Vrml1Properties& p, std::vector<Node*>& shapes);
  Node* MakeText(const Vrml1Node& node, const Vrml1Properties& p);
  void ReportOnce(const char* text);

  // --- Vrml1Geometry.cpp --------------------------------------------------
  Node* MakeFaceSet(Vrml1Node& node, const Vrml1Properties& p, bool keep);
  Node* MakeLineSet(Vrml1Node& node, const Vrml1Properties& p, bool keep);
  Node* MakePointSet(const Vrml1Node& node, const Vrml1Properties& p);
  void BindMaterials(const Vrml1Node& node, const Vrml1Properties& p, IndexedFaceSetNode& set);
  void BindNormals(const Vrml1Node& node, const Vrml1Properties& p, IndexedFaceSetNode& set);
  void BindTextureCoordinates(const Vrml1Node& node, const Vrml1Properties& p, IndexedFaceSetNode& set);

  // --- Vrml1Appearance.cpp ------------------------------------------------
  // The appearance of material `index` of the state's Material, with its
  // texture and texture transform.
  AppearanceNode* AppearanceFor(const Vrml1Properties& p, int index);
  Node* MaterialFor(const Vrml1Node* material, int index);
  Node* TextureFor(const Vrml1Node* texture);
  Node* TextureTransformFor(const Vrml1Node* transform);
  // The values of a Coordinate3, Normal or TextureCoordinate2 (or a
  // Material's diffuse colours) as a vertex-data node of the given type.
  VertexDataNode* VertexDataFor(Vrml1Node* node, int type);
  // Diffuse colours a Material gives (0: the default material).
  int MaterialCount(const Vrml1Node* material) const;

  Model& model;
  Vrml1Tree& tree;
  std::vector<GroupingNode*> unnoted;  // groups made whose counts are not noted yet
  std::uint64_t nextPlacementId = 1;
  std::uint64_t repeatedVisits = 0;
  std::unordered_set<const Vrml1Node*> visited;
  std::unordered_map<const Vrml1Node*, std::vector<BuiltGroup>> builtGroups;
  std::unordered_map<const Vrml1Node*, std::vector<std::pair<Vrml1Properties, std::vector<Node*>>>> builtShapes;
  std::map<std::pair<const Vrml1Node*, int>, Node*> vertexData;
  std::map<std::pair<const Vrml1Node*, int>, Node*> materials;
  std::unordered_map<const Vrml1Node*, Node*> textures;
  std::unordered_map<const Vrml1Node*, Node*> textureTransforms;
  std::map<std::pair<Node*, std::pair<Node*, Node*>>, AppearanceNode*> appearances;
  std::unordered_set<const char*> reported;
};

}  // namespace zov
