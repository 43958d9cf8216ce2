// A model's frame as it is replayed: display lists and, between them, face
// sets large enough to be drawn from buffer objects of their own.
//
// A display list copies the vertex arrays drawn while it compiles, and for a
// large set that copy costs more than reading the file (the driver merges
// and re-indexes every vertex) and holds the geometry a second time. Such a
// set is uploaded once into buffer objects instead, and the frame becomes a
// sequence: the list up to the set, the set's buffered draw, the list after
// it, and so on. Replaying the sequence issues the same commands in the same
// order as one list would; state set in one list (matrices, material,
// texturing) holds for the draws after it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "scene/MatrixNesting.h"

namespace zov {

class GroupingNode;
class IndexedFaceSetNode;
class LiveBelow;
class Node;

// A binning renderer (llvmpipe) keeps the triangles of a frame in memory
// until the frame is flushed, about 300 bytes each, and rasterizes nothing
// meanwhile. On the first frame, which also uploads the buffers, a flush
// after every few thousand triangles drawn from buffers lets it rasterize one
// batch while the next is uploaded and sent, and reuse the memory (20 MB
// model: first frame about half, peak memory 250 -> 165 MB). A replayed frame
// is fastest in few batches, but the rasterizer keeps up to four of them in
// memory at once, so the batch size trades frame time against memory. Side by
// side with the reference on that model: a flush after every 8,192
// triangles gave peak memory 0.81 of the reference's and a frame 1.58 times
// as long; every 65,536, 0.93 and 1.27; every 131,072, 1.12 and 1.08; every
// 262,144, 1.12 and 1.08 again (on the 81 MB model 1.29 against 1.16). The
// frame rate is kept.
constexpr std::size_t kFirstFrameFlushTriangles = 4096;
constexpr std::size_t kReplayFlushTriangles = 131072;

class DrawProgram {
 public:
  DrawProgram() = default;
  DrawProgram(const DrawProgram&) = delete;
  DrawProgram& operator=(const DrawProgram&) = delete;
  ~DrawProgram();  // deletes the lists; the GL context must be current

  DrawProgram(DrawProgram&&) = default;

  // Starts compiling (and executing) the first list. Until End, face sets
  // drawn from buffers and live nodes report to this program through
  // Recording(); a program compiled meanwhile (a live node's children)
  // hands the recording back when it ends.
  void Begin();
  void End();
  // Whether every list could be made: a driver out of list names draws the
  // frame directly instead, and it is compiled again for the next frame.
  bool Complete() const { return complete; }
  // Deletes the lists and forgets the steps (the frame is compiled anew).
  void Clear();
  // Replays the lists and buffered draws in their order.
  void Replay() const;
  // The first list (0 before Begin).
  unsigned FirstList() const;
  // Buffered draws the program holds.
  int BufferedDrawCount() const;

  // The program being compiled, or null.
  static DrawProgram* Recording();
  // A new display list name, 0 when the driver has none (glGenLists).
  static unsigned NewList();
  // Tests: makes NewList fail as a driver out of names would.
  static void FailListsForTesting(bool fail);
  // Asks the current driver whether it has buffer objects (OpenGL 1.5 or the
  // ARB extension); a model calls it before it compiles its frame. Without
  // them every set is drawn from client arrays into the lists.
  static void NoteDriver();
  static bool BufferObjectsAvailable();
  // Closes the current list, draws `set` from its buffers now, notes the
  // draw and opens the next list.
  void AddBufferedDraw(IndexedFaceSetNode& set);
  // Counts triangles drawn from buffers and flushes after every
  // kFirstFrameFlushTriangles of them while compiling, kReplayFlushTriangles
  // while replaying.
  static void NoteTrianglesSent(std::size_t triangles);
  // Closes the current list, draws the live node from its current state
  // now, notes it as a step of its own and opens the next list. Every replay
  // draws it again from the state it has then.
  void AddLiveStep(Node& node);
  // Live steps the program holds.
  int LiveStepCount() const;

 private:
  void OpenList();
  void EndList();

  struct Step {
    unsigned list = 0;                  // a display list, or
    IndexedFaceSetNode* set = nullptr;  // a set drawn from its buffers, or
    Node* live = nullptr;               // a live node, with
    std::unique_ptr<LiveBelow> below;   // what it keeps compiled below itself
    MatrixNesting::State nesting;       // where the frame met it
  };
  std::vector<Step> steps;
  DrawProgram* outer = nullptr;  // the program recording before Begin
  bool complete = true;
};

// What a live node draws below itself, kept compiled between frames: one
// program per run of children drawn together (all of a Transform's, the
// chosen one of a Switch), compiled when first drawn and again after the
// children changed.
class LiveBelow {
 public:
  void DrawChildren(GroupingNode& group, int first, int last);
  int ProgramCount() const { return static_cast<int>(runs.size()); }

 private:
  struct Run {
    int first = 0;
    int last = 0;
    DrawProgram program;
  };
  std::vector<Run> runs;
  unsigned version = 0;
};

}  // namespace zov
