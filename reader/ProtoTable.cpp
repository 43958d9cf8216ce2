#include "reader/ProtoTable.h"

namespace zov {

const ProtoField* ProtoDefinition::Field(std::string_view fieldName) const {
  const int index = FieldIndex(fieldName);
  return index < 0 ? nullptr : &fields[static_cast<std::size_t>(index)];
}

int ProtoDefinition::FieldIndex(std::string_view fieldName) const {
  const auto found = fieldIndex.find(std::string(fieldName));
  return found == fieldIndex.end() ? -1 : found->second;
}

Definition ProtoScope::Find(const std::string& protoName) const {
  for (const ProtoScope* scope = this; scope != nullptr; scope = scope->parent) {
    const auto found = scope->protos.find(protoName);
    if (found != scope->protos.end()) return found->second;
  }
  return nullptr;
}

ProtoScope* ProtoTable::NewFileScope() {
  fileScopes.push_back(std::make_unique<ProtoScope>());
  return fileScopes.back().get();
}

std::shared_ptr<ValueNodes> ProtoTable::NodesOf(std::string_view fieldName) const {
  if (frames.empty() || frames.back() == nullptr) return nullptr;
  const ProtoFrame& frame = *frames.back();
  const int index = frame.definition->FieldIndex(fieldName);
  if (index < 0 || static_cast<std::size_t>(index) >= frame.nodes.size()) return nullptr;
  return frame.nodes[static_cast<std::size_t>(index)];
}

bool ProtoTable::IsExpanding(const ProtoDefinition* definition) const {
  for (const ProtoFrame* frame : frames) {
    if (frame != nullptr && frame->definition == definition) return true;
  }
  return false;
}

}  // namespace zov
