/*
 * Each thread has its own pointer to the queue it collects into; Collect scopes nest, and each
 * restores the outer queue when it ends.
 */
#include "scene/GlWorkQueue.h"

#include <utility>

namespace zov {

namespace {

thread_local GlWorkQueue* collecting = nullptr;

}  // namespace

GlWorkQueue::Collect::Collect(GlWorkQueue& queue) : previous(collecting) { collecting = &queue; }

GlWorkQueue::Collect::~Collect() { collecting = previous; }

void GlWorkQueue::RunOrKeep(std::function<void()> work) {
  if (collecting != nullptr) {
    collecting->work.push_back(std::move(work));
  } else {
    work();
  }
}

void GlWorkQueue::RunAll() {
  std::vector<std::function<void()>> kept;
  // Swapping first empties the queue before any work runs, so work kept meanwhile waits for the
  // next RunAll.
  kept.swap(work);
  for (auto& one : kept) one();
}

}  // namespace zov
