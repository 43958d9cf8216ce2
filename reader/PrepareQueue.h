// Face sets prepared on other cores while the reader goes on: generating
// normals, smoothing them and building the vertex arrays of one set touches
// nothing but that set, and is most of the load time of a large model. The
// reader hands each large set over once its body is read; the model waits
// for all of them before the load ends. The results are the same as
// preparing every set on the reader's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zov {

class IndexedFaceSetNode;

// Sets with fewer index entries are prepared on the reader's thread: handing
// them over would cost more than it saves.
constexpr std::size_t kBackgroundPrepareEntries = 4096;

class PrepareQueue {
 public:
  PrepareQueue();
  PrepareQueue(const PrepareQueue&) = delete;
  PrepareQueue& operator=(const PrepareQueue&) = delete;
  ~PrepareQueue();  // waits for the sets being prepared

  // Runs the set's PrepareDrawing, here or on a worker.
  void Post(IndexedFaceSetNode& set);
  // PrepareDrawing for a model: a set drawn from buffers then keeps its
  // generated normals only in its arrays.
  static void Run(IndexedFaceSetNode& set);
  // Returns once every set handed over is prepared; a failure on a worker
  // (memory ran out) is thrown again here, on the reader's thread.
  void Finish();

  // Whether sets go to workers at all (on by default; tests switch it off
  // for the reference).
  static void SetEnabled(bool on);

 private:
  void Work();

  std::mutex mutex;
  std::condition_variable ready;
  std::condition_variable idle;
  std::deque<IndexedFaceSetNode*> jobs;
  int running = 0;
  bool stopping = false;
  std::exception_ptr failure;
  std::vector<std::thread> workers;
};

}  // namespace zov
