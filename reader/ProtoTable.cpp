#include "reader/ProtoTable.h"

namespace zov {

const ProtoField* ProtoDefinition::Field(const std::string& fieldName) const {
  for (const ProtoField& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

void ProtoTable::Define(std::shared_ptr<const ProtoDefinition> definition) {
  definitions[definition->name] = std::move(definition);
}

std::shared_ptr<const ProtoDefinition> ProtoTable::Find(const std::string& name) const {
  const auto found = definitions.find(name);
  return found == definitions.end() ? nullptr : found->second;
}

}  // namespace zov
