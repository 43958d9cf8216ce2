// OpenGL work met while a model is read on a thread that does not hold the
// window's context (texture objects, the texture matrix reset): it is kept
// here, in the order it was met, until the window's thread runs it.
#pragma once

#include <functional>
#include <vector>

namespace zov {

class GlWorkQueue {
 public:
  // While a Collect scope lives on a thread, the work RunOrKeep is given
  // there goes into the queue.
  class Collect {
   public:
    explicit Collect(GlWorkQueue& queue);
    ~Collect();
    Collect(const Collect&) = delete;
    Collect& operator=(const Collect&) = delete;

   private:
    GlWorkQueue* previous;
  };

  // Runs the work at once, or keeps it when a Collect scope is open on the
  // calling thread.
  static void RunOrKeep(std::function<void()> work);
  // Runs what was kept, in order, and forgets it.
  void RunAll();
  bool Empty() const { return work.empty(); }
  // Forgets what was kept without running it.
  void Clear() { work.clear(); }

 private:
  std::vector<std::function<void()>> work;
};

}  // namespace zov
