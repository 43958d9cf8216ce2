/*
 * Keeps the model's two budget accounts and logs each refused budget once. Hold adds triangles
 * written in the file without limit. It charges generated ones in quarter triangles against an
 * allowance that grows with the text read. Draw adds drawn counts: written work always, and work
 * drawn again only while shapes, nodes and triangles all stay within their limits. A refusal adds
 * nothing and logs through ReportOnce.
 */
#include "reader/DrawingAccount.h"

#include "reader/ReaderBudgets.h"
#include "support/MessageLog.h"

namespace zov {

// The flag for `which` is set before logging, so every later refusal of the same kind returns here
// silently and the model logs one line per budget.
void DrawingAccount::ReportOnce(BudgetReport which, const std::string& text) {
  if (reported[which]) return;
  reported[which] = true;
  FormatMessage("%s", text.c_str());
  LogLine();
}

namespace {

// Generated work is kept in quarter triangles: a primitive's triangle
// costs one, a mesh's four.
std::uint64_t Quarters(std::uint64_t triangles, HeldKind kind) {
  // Example: a Box's 12 triangles cost 12 quarters, while 12 triangles of an Extrusion or Text
  // cost 48.
  return kind == HeldKind::kPrimitive ? triangles : 4 * triangles;
}

}  // namespace

bool DrawingAccount::GeneratedFits(std::uint64_t triangles, HeldKind kind) const {
  // The allowance is in quarters. textBytes / 1024 is integer division, so 1500 bytes of text
  // raise it by one kilobyte's share and 1023 bytes by nothing.
  const std::uint64_t allowance = 4 * (kMaxGeneratedTriangles + kGeneratedTrianglesPerKilobyte * textBytes / 1024);
  return generatedQuarters + Quarters(triangles, kind) <= allowance;
}

bool DrawingAccount::Hold(std::uint64_t triangles, HeldKind kind) {
  // Triangles written in the file and read outside a PROTO instance's body are kept without any
  // limit.
  if (kind == HeldKind::kWritten && !InGeneratedScope()) {
    heldWritten += triangles;
    return true;
  }
  // Written geometry read inside a GeneratedScope is charged as a mesh, at four quarters per
  // triangle.
  if (kind == HeldKind::kWritten) kind = HeldKind::kMesh;
  if (!GeneratedFits(triangles, kind)) {
    ReportOnce(kGeneratedReported, "Geometrie: mehr als " + std::to_string(kMaxGeneratedTriangles) +
                                       " erzeugte Dreiecke (dazu " + std::to_string(kGeneratedTrianglesPerKilobyte) +
                                       " je KB Text): weitere Primitive, Extrusionen, PROTO-Instanzen und "
                                       "wiederverwendete Geometrie nicht gezeichnet.");
    return false;
  }
  generatedQuarters += Quarters(triangles, kind);
  return true;
}

namespace {

DrawnCount Sum(const DrawnCount& a, const DrawnCount& b) {
  return {a.shapes + b.shapes, a.nodes + b.nodes, a.triangles + b.triangles};
}

}  // namespace

bool DrawingAccount::Draw(const DrawnCount& added, WorkSource source) {
  if (source == WorkSource::kWritten) {
    drawnWritten = Sum(drawnWritten, added);
    return true;
  }
  // The sum is checked before it is stored, so a refused USE leaves drawnAgain unchanged. A total
  // exactly equal to a limit still passes.
  const DrawnCount total = Sum(drawnAgain, added);
  if (total.shapes > kMaxDrawnShapes || total.nodes > kMaxDrawnNodes || total.triangles > kMaxDrawnTriangles) {
    ReportOnce(kDrawnCountReported, "USE: mehr als " + std::to_string(kMaxDrawnShapes) +
                                        " gezeichnete Shapes, " + std::to_string(kMaxDrawnNodes) +
                                        " Knoten oder " + std::to_string(kMaxDrawnTriangles) +
                                        " Dreiecke: weitere USE nicht gezeichnet.");
    return false;
  }
  drawnAgain = total;
  return true;
}

DrawnCount DrawingAccount::Drawn() const { return Sum(drawnWritten, drawnAgain); }

}  // namespace zov
