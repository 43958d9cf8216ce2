/*
 * Bounds the files a model includes. MayReadAnother counts a file before it is read and Count adds
 * its text afterwards, so the byte check sees only finished files and the last file admitted may
 * pass kMaxIncludedBytes.
 */
#include "reader/IncludedFiles.h"

#include "reader/Model.h"
#include "reader/ReaderBudgets.h"

namespace zov {

bool IncludedFiles::MayReadAnother(Model& model) {
  if (files < kMaxIncludedFiles && bytes < kMaxIncludedBytes) {
    ++files;
    return true;
  }
  model.ReportBudgetOnce(kIncludedFilesReported,
                         "Eingebundene Dateien: mehr als " + std::to_string(kMaxIncludedFiles) +
                             " Dateien oder " + std::to_string(kMaxIncludedBytes >> 20) +
                             " MB Text: weitere nicht gelesen.");
  return false;
}

void IncludedFiles::Count(const TokenStream& stream) { bytes += stream.TextSize(); }

}  // namespace zov
