// The VRML 1.0 traversal: grouping nodes, transforms, properties and where
// the shapes go.
#include "reader/Vrml1Builder.h"

#include <algorithm>
#include <string>

#include "reader/DrawingBudget.h"
#include "reader/GroupingFields.h"
#include "reader/LocalUrl.h"
#include "reader/Model.h"
#include "reader/NodeTable.h"
#include "reader/ReaderBudgets.h"
#include "reader/Vrml1Parser.h"
#include "reader/Vrml1Placement.h"
#include "scene/LodNode.h"
#include "scene/TransformNode.h"
#include "scene/ViewpointNode.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

// Used by PlaceCamera as the heightAngle of a PerspectiveCamera that gives none; it is copied
// unchanged into the Viewpoint's fieldOfView.
constexpr float kDefaultHeightAngle = 0.785398f;

// Words are matched exactly and case-sensitively against the eight binding names. Any other word,
// e.g. "per_vertex", sets `known` to false and yields kDefault, which SetProperty then reports.
Vrml1Binding BindingOf(std::string_view word, bool& known) {
  static const std::pair<std::string_view, Vrml1Binding> kBindings[] = {
      {"DEFAULT", Vrml1Binding::kDefault},
      {"OVERALL", Vrml1Binding::kOverall},
      {"PER_PART", Vrml1Binding::kPerPart},
      {"PER_PART_INDEXED", Vrml1Binding::kPerPartIndexed},
      {"PER_FACE", Vrml1Binding::kPerFace},
      {"PER_FACE_INDEXED", Vrml1Binding::kPerFaceIndexed},
      {"PER_VERTEX", Vrml1Binding::kPerVertex},
      {"PER_VERTEX_INDEXED", Vrml1Binding::kPerVertexIndexed},
  };
  for (const auto& [name, binding] : kBindings) {
    if (name == word) {
      known = true;
      return binding;
    }
  }
  known = false;
  return Vrml1Binding::kDefault;
}

// A null parent stands for the top of the model, so the node becomes one of the model's roots.
void Attach(Model& model, GroupingNode* parent, Node* node) {
  if (parent == nullptr) {
    model.AddRoot(node);
  } else {
    parent->AddChildren(node);
  }
}

}  // namespace

// The whole text is parsed into the tree before any scene node is made. The tree and its builder
// exist only for the length of this call.
void ReadVrml1Content(Model& model, GroupingNode* parent, int level) {
  Vrml1Tree tree;
  ParseVrml1(model, tree);
  Vrml1Builder(model, tree).Build(parent, level);
}

// All roots share one state, so a property set in one root still holds for the roots after it. The
// final NoteMadeSince(0) notes every node still waiting in `unnoted`, such as Transforms made
// directly under `parent`.
void Vrml1Builder::Build(GroupingNode* parent, int level) {
  Vrml1State state;
  state.container = parent;
  state.level = level + 1;
  for (Vrml1Node* root : tree.roots) Traverse(*root, state, 1);
  NoteMadeSince(0);
}

// A node's first visit is always allowed. Each later visit, through USE, counts against
// kMaxVrml1Repeats, and once that many repeats have passed, every further one is refused and
// reported a single time.
bool Vrml1Builder::CountVisit(const Vrml1Node& node) {
  if (visited.insert(&node).second) return true;
  if (repeatedVisits >= kMaxVrml1Repeats) {
    model.ReportBudgetOnce(kVrml1RepeatsReported, "VRML 1.0: USE zeichnet mehr als " +
                                                             std::to_string(kMaxVrml1Repeats) +
                                                             " Knoten erneut: weitere nicht gezeichnet.");
    return false;
  }
  ++repeatedVisits;
  return true;
}

void Vrml1Builder::Traverse(Vrml1Node& node, Vrml1State& state, int depth) {
  if (depth > kMaxGroupingDepth) {
    ReportGroupingDepth(model);
    return;
  }
  if (!CountVisit(node)) return;
  // `shared` stays set for the whole subtree of a node placed more than once and is restored
  // afterwards, so it never leaks to siblings.
  const bool wasShared = state.shared;
  if (node.places > 1) state.shared = true;
  switch (node.type) {
    case Vrml1Type::kSeparator:
    case Vrml1Type::kWwwAnchor:
      TraverseGroup(node, state, depth, Scope::kKeepsState);
      break;
    case Vrml1Type::kGroup:
    case Vrml1Type::kSwitch:
      TraverseGroup(node, state, depth, Scope::kPassesState);
      break;
    case Vrml1Type::kTransformSeparator:
      TraverseGroup(node, state, depth, Scope::kKeepsMatrix);
      break;
    case Vrml1Type::kLod:
      TraverseLod(node, state, depth);
      break;
    case Vrml1Type::kWwwInline:
      ReadInline(node, state);
      break;
    case Vrml1Type::kTransform:
    case Vrml1Type::kTranslation:
    case Vrml1Type::kRotation:
    case Vrml1Type::kScale:
    case Vrml1Type::kMatrixTransform:
      Transform(node, state);
      break;
    case Vrml1Type::kCube:
    case Vrml1Type::kCone:
    case Vrml1Type::kCylinder:
    case Vrml1Type::kSphere:
    case Vrml1Type::kIndexedFaceSet:
    case Vrml1Type::kIndexedLineSet:
    case Vrml1Type::kPointSet:
    case Vrml1Type::kAsciiText:
      BuildShape(node, state);
      break;
    case Vrml1Type::kPerspectiveCamera:
    case Vrml1Type::kOrthographicCamera:
      PlaceCamera(node, state);
      break;
    case Vrml1Type::kDirectionalLight:
    case Vrml1Type::kPointLight:
    case Vrml1Type::kSpotLight:
      PlaceLight(node, state);
      break;
    case Vrml1Type::kUnknown:
      // An extension node: what it means is unknown, but the shapes in it
      // are drawn, with its state kept to itself.
      if (!node.children.empty()) TraverseGroup(node, state, depth, Scope::kKeepsState);
      break;
    // Every type not listed above is treated as a property node and only changes the current
    // state.
    default:
      SetProperty(node, state);
      break;
  }
  state.shared = wasShared;
}

// The children a grouping node draws: all of them, or for a Switch the one
// whichChild names (-1: none, -3: all).
void Vrml1Builder::TraverseChildren(Vrml1Node& node, Vrml1State& state, int depth) {
  // whichChild defaults to -1, which draws nothing. For example, 1 draws child 1 and returns; -3
  // draws no single child and falls through to the loop over all of them; 7 with three children
  // draws nothing.
  if (node.type == Vrml1Type::kSwitch) {
    const int which = static_cast<int>(node.Number("whichChild", -1.0f));
    if (which >= 0 && which < static_cast<int>(node.children.size())) {
      Traverse(*node.children[static_cast<std::size_t>(which)], state, depth + 1);
    }
    if (which != -3) return;
  }
  for (Vrml1Node* child : node.children) Traverse(*child, state, depth + 1);
}

// A grouping node drawn once is traversed on a copy of the state, of which
// its scope lets through what it does. One drawn again through USE becomes
// a Group of its own, traversed from the identity matrix, noted with the
// properties it leaves and the matrix it moves by; a later USE under the
// same properties places that Group once more and takes over what it
// leaves, without traversing it again.
void Vrml1Builder::TraverseGroup(Vrml1Node& node, Vrml1State& state, int depth, Scope scope) {
  // A group drawn once, or one nested too deeply for another Group, is traversed in place.
  // lightScope is cleared so that lights inside it are scoped to this copy.
  if (node.places <= 1 || ChildLevel(state) > kMaxGroupingDepth) {
    Vrml1State inner = state;
    inner.lightScope = nullptr;
    TraverseChildren(node, inner, depth);
    Leave(state, inner, scope);
    return;
  }
  auto& built = builtGroups[&node];
  // A built Group is reused only when it was entered with equal properties, because its shapes
  // were made from those properties.
  for (const BuiltGroup& group : built) {
    if (group.entry == state.properties) {
      Place(state, group.group, true);
      Leave(state, group);
      return;
    }
  }
  GroupNode* group = model.CreateNode<GroupNode>("");
  Vrml1State inner = Inside(state, group);
  // The placement id at entry shows afterwards whether a Transform inside moved the matrix, which
  // only matters when the scope passes the state on.
  const std::uint64_t entryId = inner.placementId;
  const std::size_t start = unnoted.size();
  unnoted.push_back(group);
  TraverseChildren(node, inner, depth);
  NoteMadeSince(start);
  BuiltGroup result{state.properties, group, inner.properties, inner.placement, inner.placementId != entryId};
  // For a Separator the properties it leaves are the ones it entered with, and no grouping node
  // except Group and Switch moves the matrix for what follows.
  if (scope == Scope::kKeepsState) result.exit = state.properties;
  if (scope != Scope::kPassesState) result.moved = false;
  built.push_back(result);
  Leave(state, result);
}

// What a grouping node traversed on a copy lets through to the state.
void Vrml1Builder::Leave(Vrml1State& state, const Vrml1State& inner, Scope scope) {
  // Group and Switch hand on everything, including the matrix and the current Transform.
  // TransformSeparator hands on only its properties, and Separator hands on neither.
  if (scope == Scope::kPassesState) {
    state = inner;
    return;
  }
  if (scope == Scope::kKeepsMatrix) state.properties = inner.properties;
  // Shapes after the group may go on in the Transform made inside it.
  if (inner.placementId == state.placementId && inner.container == state.container) state.run = inner.run;
}

// The properties become the group's exit properties. When the group moved the matrix, that
// movement is composed after the current placement and given a fresh id, and `run` is cleared so
// that the next shape starts a new Transform.
void Vrml1Builder::Leave(Vrml1State& state, const BuiltGroup& group) {
  state.properties = group.exit;
  if (!group.moved) return;
  state.placement = state.placement.Then(group.movedBy);
  state.placed = !IsIdentity(state.placement);
  state.placementId = nextPlacementId++;
  state.run = nullptr;
}

// A LOD becomes a LOD node of one Group per level, each level traversed on
// a copy of the state, as the level drawn is chosen only when the model is
// drawn.
void Vrml1Builder::TraverseLod(Vrml1Node& node, Vrml1State& state, int depth) {
  // A LOD without children makes no node. The extra level allowed for in the depth check is the
  // Group made for each of its levels.
  if (node.children.empty()) return;
  if (ChildLevel(state) + 1 > kMaxGroupingDepth) {
    ReportGroupingDepth(model);
    return;
  }
  LodNode* lod = model.CreateNode<LodNode>("");
  if (const Vrml1Value* range = node.Field("range")) lod->range = range->numbers;
  if (const Vrml1Value* center = node.Field("center"); center != nullptr && center->numbers.size() >= 3)
    lod->center = {center->numbers[0], center->numbers[1], center->numbers[2]};
  Vrml1State inLod = Inside(state, lod);
  const std::size_t start = unnoted.size();
  unnoted.push_back(lod);
  // Each child becomes one level of its own, traversed on its own copy of the state, so no level's
  // properties or matrix reach a sibling.
  for (Vrml1Node* child : node.children) {
    GroupNode* level = model.CreateNode<GroupNode>("");
    Vrml1State inner = Inside(inLod, level);
    unnoted.push_back(level);
    Traverse(*child, inner, depth + 1);
  }
  NoteMadeSince(start);
}

// The file a WWWInline names is read into a Group, as an Inline is.
void Vrml1Builder::ReadInline(Vrml1Node& node, Vrml1State& state) {
  // The name is resolved against the current file. An empty result means the name is not a local
  // file, so it is logged and skipped.
  const std::string url(node.Word("name", ""));
  const std::string file = LocalPath(url, model.CurrentFile());
  if (file.empty()) {
    FormatMessage("WWWInline: '%s' nicht gefunden (nur lokale Dateien werden gelesen).", url.c_str());
    LogLine();
    return;
  }
  if (ChildLevel(state) > kMaxGroupingDepth) {
    ReportGroupingDepth(model);
    return;
  }
  GroupNode* group = model.CreateNode<GroupNode>("");
  const int level = ChildLevel(state) - 1;
  // Inside is called only to place the Group under the current matrix; the state it returns is not
  // needed, as the included file is read with its own reader.
  Inside(state, group);
  const std::size_t start = unnoted.size();
  unnoted.push_back(group);
  model.ReadIncludedFile(file, group, level);
  NoteMadeSince(start);
}

// Composing the node's placement after the current one changes the matrix. The fresh id and the
// cleared `run` keep later shapes out of the Transform made for the old matrix.
void Vrml1Builder::Transform(Vrml1Node& node, Vrml1State& state) {
  state.placement = state.placement.Then(Vrml1NodePlacement(node));
  state.placed = !IsIdentity(state.placement);
  state.placementId = nextPlacementId++;
  state.run = nullptr;
}

void Vrml1Builder::SetProperty(Vrml1Node& node, Vrml1State& state) {
  // Each property keeps a pointer to the last node of its kind, so a later Material replaces an
  // earlier one. Binding words are resolved at once into enum values.
  Vrml1Properties& p = state.properties;
  bool known = true;
  switch (node.type) {
    case Vrml1Type::kMaterial:
      p.material = &node;
      break;
    case Vrml1Type::kMaterialBinding:
      p.materialBinding = BindingOf(node.Word("value", "DEFAULT"), known);
      break;
    case Vrml1Type::kNormal:
      p.normal = &node;
      break;
    case Vrml1Type::kNormalBinding:
      p.normalBinding = BindingOf(node.Word("value", "DEFAULT"), known);
      break;
    case Vrml1Type::kCoordinate3:
      p.coordinate = &node;
      break;
    case Vrml1Type::kTextureCoordinate2:
      p.textureCoordinate = &node;
      break;
    case Vrml1Type::kTexture2:
      p.texture = &node;
      break;
    case Vrml1Type::kTexture2Transform:
      p.textureTransform = &node;
      break;
    case Vrml1Type::kShapeHints:
      p.shapeHints = &node;
      break;
    case Vrml1Type::kFontStyle:
      p.fontStyle = &node;
      break;
    default:
      break;
  }
  // An unknown binding is logged each time such a node is met, not only once.
  if (!known) {
    FormatMessage("VRML 1.0: unbekannte Bindung '%s' in %s: DEFAULT genommen.",
                  std::string(node.Word("value", "")).c_str(), node.typeName.c_str());
    LogLine();
  }
}

// A camera is a Viewpoint where it stands.
void Vrml1Builder::PlaceCamera(Vrml1Node& node, Vrml1State& state) {
  ViewpointNode* viewpoint = model.CreateNode<ViewpointNode>("");
  // Without a position of at least three numbers, or an orientation of four, the camera keeps
  // these values. An OrthographicCamera keeps the Viewpoint's own fieldOfView.
  viewpoint->position = {0.0f, 0.0f, 1.0f};
  if (const Vrml1Value* position = node.Field("position"); position != nullptr && position->numbers.size() >= 3)
    viewpoint->position = {position->numbers[0], position->numbers[1], position->numbers[2]};
  if (const Vrml1Value* orientation = node.Field("orientation");
      orientation != nullptr && orientation->numbers.size() >= 4) {
    viewpoint->orientationAxis = {orientation->numbers[0], orientation->numbers[1], orientation->numbers[2]};
    viewpoint->orientationAngle = orientation->numbers[3];
  }
  if (node.type == Vrml1Type::kPerspectiveCamera)
    viewpoint->fieldOfView = node.Number("heightAngle", kDefaultHeightAngle);
  Place(state, viewpoint, false);
}

// Under a matrix other than the identity, nodes go into a Transform made on the first placement
// and shared by later ones until the placement or container changes. That Transform is counted
// without checking the result, while a refused node is left unattached and Place returns false.
bool Vrml1Builder::Place(Vrml1State& state, Node* node, bool again) {
  GroupingNode* target = state.container;
  if (state.placed) {
    if (state.run == nullptr) {
      TransformNode* run = model.CreateNode<TransformNode>("");
      SetTransformFromPlacement(state.placement, *run);
      CountAttached(model, run, false);
      Attach(model, state.container, run);
      unnoted.push_back(run);
      state.run = run;
    }
    target = state.run;
  }
  if (!CountAttached(model, node, again)) return false;
  if (again) model.NoteShared(node);
  Attach(model, target, node);
  return true;
}

// The group is placed in the outer state, which may create the outer Transform. The children's
// state keeps the properties but starts from the identity matrix in the new container, with a new
// placement id.
Vrml1State Vrml1Builder::Inside(Vrml1State& state, GroupingNode* group) {
  Vrml1State inner = state;
  inner.level = ChildLevel(state);
  Place(state, group, false);
  inner.container = group;
  inner.placement = Placement();
  inner.placed = false;
  inner.placementId = nextPlacementId++;
  inner.run = nullptr;
  inner.lightScope = nullptr;
  return inner;
}

// Children are made after their groups, so the counts are noted from the
// last group made backwards.
void Vrml1Builder::NoteMadeSince(std::size_t start) {
  // Walking from the end notes each child before the group that holds it. For example, with
  // [group, level1, level2], level2 and level1 are noted before group, and the list is then cut
  // back to `start`.
  for (std::size_t i = unnoted.size(); i > start; --i) NoteHeight(model, unnoted[i - 1]);
  unnoted.resize(start);
}

// Each distinct text is written to the log at most once for each builder.
void Vrml1Builder::ReportOnce(const char* text) {
  if (!reported.insert(text).second) return;
  LogLine(text);
}

}  // namespace zov
