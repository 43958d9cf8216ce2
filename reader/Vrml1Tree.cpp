#include "reader/Vrml1Tree.h"

namespace zov {

const Vrml1Value* Vrml1Node::Field(std::string_view name) const {
  // A field given twice counts with its last value.
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
    if (field->name == name) return &field->value;
  }
  return nullptr;
}

float Vrml1Node::Number(std::string_view name, float fallback) const {
  const Vrml1Value* value = Field(name);
  if (value == nullptr) return fallback;
  if (!value->numbers.empty()) return value->numbers.front();
  if (!value->longs.empty()) return static_cast<float>(value->longs.front());
  return fallback;
}

std::string_view Vrml1Node::Word(std::string_view name, std::string_view fallback) const {
  const Vrml1Value* value = Field(name);
  return value == nullptr || value->words.empty() ? fallback : std::string_view(value->words.front());
}

bool Vrml1Node::HasBit(std::string_view name, std::string_view bit, bool fallback) const {
  const Vrml1Value* value = Field(name);
  if (value == nullptr) return fallback;
  for (const std::string& word : value->words) {
    if (word == bit || word == "ALL") return true;
  }
  return false;
}

Vrml1Node* Vrml1Tree::MakeNode() {
  nodes.push_back(std::make_unique<Vrml1Node>());
  return nodes.back().get();
}

}  // namespace zov
