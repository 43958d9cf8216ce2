// A model read on a thread of its own, so that the window goes on answering
// while a large file loads. The reading does no OpenGL work and runs no
// Script: texture objects and the start of the world wait until the model
// is taken on the window's thread, and the display lists are compiled by
// its first frame, as for any model. The reader thread owns the model until
// it is done; TakeModel hands it to the caller. When the system refuses the
// thread, the file is read by the constructor on the calling thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "reader/Model.h"

namespace zov {

class BackgroundLoad {
 public:
  // Starts reading the file.
  explicit BackgroundLoad(const std::string& path);
  // Waits for the reader when it has not finished.
  ~BackgroundLoad();
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  const std::string& Path() const { return path; }
  bool Done() const { return done.load(std::memory_order_acquire); }
  // The share of the file's text read so far, from 0 to 1.
  double ShareRead() const { return progress.Share(); }
  // Waits for the reader, then does the model's OpenGL work on the calling
  // thread, which must hold the context, and hands the model over: null when
  // memory ran out before the model was made.
  std::unique_ptr<Model> TakeModel();

 private:
  void Read();

  std::string path;
  LoadProgress progress;
  std::unique_ptr<Model> model;
  std::atomic<bool> done{false};
  std::thread reader;
};

}  // namespace zov
