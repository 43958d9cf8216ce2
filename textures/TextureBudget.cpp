/*
 * Keeps one running count of decoded texture bytes per model; the first refusal logs once and
 * latches exhausted, so every later Admits and Take fails until Reset.
 */
#include "textures/TextureBudget.h"

#include "support/MessageLog.h"

namespace zov {

void TextureBudget::Reset() {
  used = 0;
  exhausted = false;
}

bool TextureBudget::Take(std::size_t bytes) {
  if (!Admits(bytes)) return false;
  used += bytes;
  return true;
}

bool TextureBudget::Admits(std::size_t bytes) {
  // Subtracting used from the budget avoids overflow in used + bytes; used never exceeds the
  // budget, since Take adds only what passed here.
  if (!exhausted && bytes <= kModelTextureBudget - used) return true;
  if (!exhausted) {
    FormatMessage("\nTexturen des Modells brauchen mehr als %zu MB, weitere Texturen werden nicht geladen.",
                  kModelTextureBudget / (1024 * 1024));
    LogLine();
  }
  exhausted = true;
  return false;
}

TextureBudget& ModelTextureBudget() {
  static TextureBudget budget;
  return budget;
}

}  // namespace zov
