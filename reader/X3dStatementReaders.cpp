// Readers of the statements of the X3D classic encoding that build no node:
// PROFILE, COMPONENT, META, UNIT, IMPORT and EXPORT. Each reads exactly its
// own words, so none of them is taken for a node keyword.
#include <string>

#include "reader/FieldValues.h"
#include "reader/Model.h"
#include "reader/NodeReaders.h"
#include "reader/TokenRules.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

// "AS name" after an IMPORT or EXPORT name, when it is there.
void ReadAlias(Model& model) {
  if (model.Stream().PeekToken() != "AS") return;
  model.ReadToken();
  model.ReadToken();
}

}  // namespace

// "PROFILE Interchange", "COMPONENT Geospatial:1".
Node* ReadProfile(Model& model, const std::string&, int) {
  model.ReadToken();
  return nullptr;
}

// META "name" "content".
Node* ReadMeta(Model& model, const std::string&, int) {
  ReadTextField(model);
  ReadTextField(model);
  return nullptr;
}

// UNIT category name factor. zov draws a file in the units it is written
// in; a unit other than the base one (metre, radian, ...) is named in the
// log.
Node* ReadUnit(Model& model, const std::string&, int) {
  model.ReadToken();
  const std::string category(model.Stream().Token());
  model.ReadToken();
  const std::string name(model.Stream().Token());
  float factor = 1.0f;
  ReadNumberField(model, factor);
  if (factor != 1.0f) {
    FormatMessage("UNIT %s %s %g: Einheit wird nicht umgerechnet.", category.c_str(), name.c_str(),
                  static_cast<double>(factor));
    LogLine();
  }
  return nullptr;
}

// IMPORT inline.name [AS name], EXPORT name [AS name]: the names serve
// ROUTEs between files, which zov does not join.
Node* ReadImportExport(Model& model, const std::string&, int) {
  model.ReadToken();
  ReadAlias(model);
  return nullptr;
}

}  // namespace zov
