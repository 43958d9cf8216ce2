#include "reader/BackgroundLoad.h"

namespace zov {

BackgroundLoad::BackgroundLoad(const std::string& file) : path(file) {
  reader = std::thread([this] {
    model = std::make_unique<Model>(path, progress);
    done.store(true, std::memory_order_release);
  });
}

BackgroundLoad::~BackgroundLoad() {
  if (reader.joinable()) reader.join();
}

std::unique_ptr<Model> BackgroundLoad::TakeModel() {
  if (reader.joinable()) reader.join();
  if (model) model->FinishOnContextThread();
  return std::move(model);
}

}  // namespace zov
