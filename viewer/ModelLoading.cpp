/*
 * Keeps at most one BackgroundLoad running and at most one path waiting behind it. A later choice
 * replaces the waiting path. FinishModelLoad, when polled, hands the finished model to ShowModel,
 * or discards it and starts the waiting path instead.
 */
#include "viewer/ModelLoading.h"

#include <chrono>
#include <memory>

#include "reader/BackgroundLoad.h"
#include "viewer/Viewer.h"

namespace zov {

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<BackgroundLoad> load;
std::string waitingPath;  // chosen while another load ran
Clock::time_point started;

void Begin(const std::string& path) {
  DropCurrentModel(path);
  started = Clock::now();
  load = std::make_unique<BackgroundLoad>(path);
}

}  // namespace

void StartModelLoad(const std::string& path) {
  if (load) {
    waitingPath = path;
    return;
  }
  Begin(path);
}

bool ModelLoading() { return load != nullptr; }

const std::string& LoadingPath() {
  static const std::string none;
  return load ? load->Path() : none;
}

double LoadShare() { return load ? load->ShareRead() : 0.0; }

double LoadSeconds() { return std::chrono::duration<double>(Clock::now() - started).count(); }

bool FinishModelLoad() {
  if (!load || !load->Done()) return false;
  std::unique_ptr<Model> model = load->TakeModel();
  const std::string path = load->Path();
  load.reset();
  if (!waitingPath.empty()) {
    model.reset();
    Begin(waitingPath);
    waitingPath.clear();
    return false;
  }
  ShowModel(std::move(model), path);
  return true;
}

}  // namespace zov
