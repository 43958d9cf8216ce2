#include "reader/BackgroundLoad.h"

#include <new>
#include <system_error>

#include "support/MessageLog.h"

namespace zov {

BackgroundLoad::BackgroundLoad(const std::string& file) : path(file) {
  try {
    reader = std::thread([this] { Read(); });
  } catch (const std::system_error&) {
    Read();  // the system refuses a thread: the file is read here instead
  }
}

BackgroundLoad::~BackgroundLoad() {
  if (reader.joinable()) reader.join();
}

// Memory running out while the reading runs is caught by the model itself;
// what runs out before it starts ends the load the same way, with the same
// line and no model.
void BackgroundLoad::Read() {
  try {
    model = std::make_unique<Model>(path, progress);
  } catch (const std::bad_alloc&) {
    model.reset();
    FormatMessage("Nicht genug Speicher: Modell '%s' nicht geladen.", path.c_str());
    LogLine();
  }
  done.store(true, std::memory_order_release);
}

std::unique_ptr<Model> BackgroundLoad::TakeModel() {
  if (reader.joinable()) reader.join();
  if (model) model->FinishOnContextThread();
  return std::move(model);
}

}  // namespace zov
