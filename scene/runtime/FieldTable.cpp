#include "scene/runtime/FieldTable.h"

#include "scene/runtime/RuntimeNode.h"
#include "scene/runtime/SceneFields.h"

namespace zov {

namespace {

bool Receives(FieldAccess access) { return access == FieldAccess::kEventIn || access == FieldAccess::kExposedField; }
bool Sends(FieldAccess access) { return access == FieldAccess::kEventOut || access == FieldAccess::kExposedField; }

std::string_view Without(std::string_view name, std::string_view prefix, std::string_view suffix) {
  if (name.size() <= prefix.size() + suffix.size()) return {};
  if (name.substr(0, prefix.size()) != prefix) return {};
  if (name.substr(name.size() - suffix.size()) != suffix) return {};
  return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

}  // namespace

int FieldTable::Find(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (fields[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

int FieldTable::FindField(std::string_view name) const {
  const int i = Find(name);
  if (i < 0) return -1;
  const FieldAccess access = At(i).access;
  return access == FieldAccess::kField || access == FieldAccess::kExposedField ? i : -1;
}

int FieldTable::FindEventIn(std::string_view name) const {
  const int i = Find(name);
  if (i >= 0 && Receives(At(i).access)) return i;
  const std::string_view base = Without(name, "set_", "");
  const int exposed = base.empty() ? -1 : Find(base);
  return exposed >= 0 && At(exposed).access == FieldAccess::kExposedField ? exposed : -1;
}

int FieldTable::FindEventOut(std::string_view name) const {
  const int i = Find(name);
  if (i >= 0 && Sends(At(i).access)) return i;
  const std::string_view base = Without(name, "", "_changed");
  const int exposed = base.empty() ? -1 : Find(base);
  return exposed >= 0 && At(exposed).access == FieldAccess::kExposedField ? exposed : -1;
}

const FieldTable* FieldsOf(const Node& node) {
  if (const auto* runtime = dynamic_cast<const RuntimeNode*>(&node)) return &runtime->Fields();
  return SceneFieldTable(node.type);
}

}  // namespace zov
