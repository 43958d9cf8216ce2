// The memory one model's textures may take, counted in decoded pixel bytes:
// a model of many large (or large-claiming) images stays bounded.
#pragma once

#include <cstddef>

namespace zov {

constexpr std::size_t kModelTextureBudget = std::size_t{512} * 1024 * 1024;

class TextureBudget {
 public:
  // A new model starts with the whole budget.
  void Reset();

  // Once the budget is spent, further textures are not loaded.
  bool Exhausted() const { return exhausted; }

  // Counts a decoded image's bytes. False when they do not fit what is left:
  // the image is then not used, the budget counts as spent, and one log line
  // (once per model) says so.
  bool Take(std::size_t bytes);

  // Asked from an image's header before it is decoded: whether its bytes
  // would fit what is left. When they would not, the budget counts as spent
  // as if Take had refused them (one log line per model); nothing is taken.
  bool Admits(std::size_t bytes);

 private:
  std::size_t used = 0;
  bool exhausted = false;
};

// The budget of the model being read; the model resets it when it starts.
TextureBudget& ModelTextureBudget();

}  // namespace zov
