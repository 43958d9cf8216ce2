#include "reader/PrepareQueue.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

#include "scene/IndexedFaceSetNode.h"

namespace zov {

namespace {

std::atomic<bool> enabled{true};

// The reader keeps one core; the others prepare (at most three).
int WorkerCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return enabled ? std::clamp(cores - 1, 0, 3) : 0;
}

}  // namespace

void PrepareQueue::SetEnabled(bool on) { enabled = on; }

// A worker the system refuses to start leaves its share to the others and
// to the reader's thread: the load goes on.
PrepareQueue::PrepareQueue() {
  const int count = WorkerCount();
  try {
    for (int i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
  }
}

// After Finish nothing waits; a load that failed part-way leaves its sets
// unprepared.
PrepareQueue::~PrepareQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    jobs.clear();
    stopping = true;
  }
  ready.notify_all();
  for (std::thread& worker : workers) worker.join();
}

void PrepareQueue::Run(IndexedFaceSetNode& set) {
  set.PrepareDrawing();
  set.ReleaseGeneratedNormals();
}

void PrepareQueue::Post(IndexedFaceSetNode& set) {
  if (workers.empty() || set.coordIndex.size() < kBackgroundPrepareEntries) {
    Run(set);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(&set);
  }
  ready.notify_one();
}

// The reader's thread, done reading, prepares waiting sets alongside the
// workers before it waits for the last ones.
void PrepareQueue::Finish() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!jobs.empty()) {
    IndexedFaceSetNode* set = jobs.back();
    jobs.pop_back();
    lock.unlock();
    Run(*set);
    lock.lock();
  }
  idle.wait(lock, [this] { return jobs.empty() && running == 0; });
  if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void PrepareQueue::Work() {
  std::unique_lock<std::mutex> lock(mutex);
  while (true) {
    ready.wait(lock, [this] { return stopping || !jobs.empty(); });
    // Sets still waiting are prepared before the worker stops.
    if (jobs.empty()) return;
    IndexedFaceSetNode* set = jobs.front();
    jobs.pop_front();
    ++running;
    lock.unlock();
    std::exception_ptr failed;
    try {
      Run(*set);
    } catch (...) {
      failed = std::current_exception();
    }
    lock.lock();
    if (failed && !failure) failure = failed;
    --running;
    if (jobs.empty() && running == 0) idle.notify_all();
  }
}

}  // namespace zov
