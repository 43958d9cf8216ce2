// The model-wide account of what a model draws and holds, and the reports
// of the reader's budgets, once per model each.
//
// Two measures, each split by where the work comes from:
// - Held: triangles (and points and line segments) built into meshes and
//   display lists. What the file writes out (face sets, line and point sets,
//   elevation grids) is bounded by its own text and always kept. Geometry
//   made from a few words (primitives, Extrusion, a geometry drawn again
//   through USE, everything a PROTO instance makes) is generated: it is kept
//   while it stays within kMaxGeneratedTriangles plus
//   kGeneratedTrianglesPerKilobyte for every kilobyte of text read.
// - Drawn: shapes, nodes, triangles and points the first frame draws, each
//   USE counted as often as it is drawn. What the file writes out is always
//   drawn; what it draws again (a USE, a file included a second time) is
//   held to kMaxDrawnShapes, kMaxDrawnNodes and kMaxDrawnTriangles, apart
//   from what is written out, so a large real mesh never makes a small USE
//   fail.
//
// How a source adds to it (reader/DrawingBudget.h): text read from a file
// calls AddText; a geometry reader holds its triangles (HoldGeometry) before
// its costly preparation; a Shape notes its count and holds a geometry it
// uses again (NoteShapeCount), a grouping node notes the sum of its children
// (NoteGroupCount); a node attached to a children list goes through
// CountAttached with its source. The body of a PROTO instance is read inside
// a GeneratedScope, so whatever it builds counts as generated; a file
// included again and shared attaches its group as WorkSource::kDrawnAgain.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zov {

class Node;

struct DrawnCount {
  std::uint64_t shapes = 0;
  std::uint64_t nodes = 0;  // every node a walk over the drawn graph visits
  std::uint64_t triangles = 0;  // points and line segments count as one each
};

// Budgets that report once per model (reader/ReaderBudgets.h).
enum BudgetReport {
  kGroupingDepthReported,
  kOpenNodesReported,
  kInlineDepthReported,
  kIncludedFilesReported,
  kProtoDepthReported,
  kProtoInstancesReported,
  kProtoSizeReported,
  kExternProtoDepthReported,
  kDrawnCountReported,
  kScriptVrmlReported,
  kGeneratedReported,
  kTessellationReported,
  kTextStringsReported,
  kTextGlyphsReported,
  kVrml1RepeatsReported,
  kBudgetReportCount
};

// What held triangles are: written out in the file (a face set, line set,
// point set or elevation grid), or generated as a mesh (an Extrusion, a
// geometry drawn again) or as a primitive.
enum class HeldKind { kWritten, kMesh, kPrimitive };

// Where the work a node brings comes from.
enum class WorkSource {
  kWritten,     // written out in the file
  kDrawnAgain,  // a USE, or a file included again: drawn once more, nothing new held
};

class DrawingAccount {
 public:
  // Logs `text` the first time `which` acts in this model.
  void ReportOnce(BudgetReport which, const std::string& text);

  // Bytes of text read from one of the model's files; a file read again
  // (by its canonical path) adds nothing.
  void AddText(const std::string& file, std::uint64_t bytes) {
    if (textFiles.insert(file).second) textBytes += bytes;
  }

  // --- Held --------------------------------------------------------------
  // While one exists, what the reader builds counts as generated.
  class GeneratedScope {
   public:
    explicit GeneratedScope(DrawingAccount& account) : owner(account) { ++owner.generatedDepth; }
    ~GeneratedScope() { --owner.generatedDepth; }
    GeneratedScope(const GeneratedScope&) = delete;
    GeneratedScope& operator=(const GeneratedScope&) = delete;

   private:
    DrawingAccount& owner;
  };
  bool InGeneratedScope() const { return generatedDepth > 0; }
  // Whether `triangles` more generated triangles of the kind fit the
  // allowance.
  bool GeneratedFits(std::uint64_t triangles, HeldKind kind) const;
  // Adds held triangles. Written ones (outside a GeneratedScope) are always
  // kept; generated ones past the allowance are refused (false, nothing
  // added) with one log line per model.
  bool Hold(std::uint64_t triangles, HeldKind kind);
  // A geometry refused (generated past the allowance, or of infinite size):
  // no Shape draws it.
  void LeaveOut(const Node* geometry) { leftOut.insert(geometry); }
  bool IsLeftOut(const Node* geometry) const { return leftOut.count(geometry) != 0; }
  std::uint64_t HeldWritten() const { return heldWritten; }
  // Generated triangles held, a primitive's counting a quarter.
  double HeldGenerated() const { return generatedQuarters / 4.0; }

  // --- Drawn -------------------------------------------------------------
  // The count of a node wherever it is placed, noted once its body is read.
  void Note(const Node* node, DrawnCount count) { counts[node] = count; }
  DrawnCount CountOf(const Node* node) const {
    const auto found = counts.find(node);
    return found == counts.end() ? DrawnCount{} : found->second;
  }
  // Adds what attaching a node draws. Work drawn again past the budget is
  // refused (false, nothing added) with one log line per model.
  bool Draw(const DrawnCount& added, WorkSource source);
  // All the first frame draws, and the part of it drawn again.
  DrawnCount Drawn() const;
  DrawnCount DrawnAgain() const { return drawnAgain; }

 private:
  std::uint64_t textBytes = 0;
  std::unordered_set<std::string> textFiles;
  int generatedDepth = 0;
  std::uint64_t heldWritten = 0;
  std::uint64_t generatedQuarters = 0;
  std::unordered_set<const Node*> leftOut;
  std::unordered_map<const Node*, DrawnCount> counts;
  DrawnCount drawnWritten;
  DrawnCount drawnAgain;
  bool reported[kBudgetReportCount] = {};
};

}  // namespace zov
