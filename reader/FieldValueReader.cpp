#include "reader/FieldValueReader.h"

#include <cstdlib>
#include <string>

#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/Model.h"
#include "reader/NodeTable.h"
#include "reader/TokenRules.h"

namespace zov {

namespace {

// A time in double precision: worlds name times of the system clock.
double ReadTime(Model& model) {
  model.ReadToken();
  const std::string text(model.Stream().Token());
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end != text.c_str() ? value : 0.0;
}

// One node value at the current token: NULL, USE name, or [DEF name]
// Keyword { ... } read in the role its keyword plays.
Node* TakeNode(Model& model, int level) {
  if (model.TokenIs("NULL")) return nullptr;
  std::string nameBuffer;
  const NodeValue value = TakeNodeValue(model, nameBuffer);
  if (value.isUse) return value.used;
  const NodeEntry* entry = FindNodeEntry(model.Stream().Token());
  return ReadNodeAt(model, nameBuffer, entry != nullptr ? entry->role : NodeRole::kChild, level + 1);
}

void ReadNodes(Model& model, FieldValue& value, int level) {
  model.ReadToken();
  if (!model.TokenIs("[")) {
    value.nodes.push_back(TakeNode(model, level));
    return;
  }
  while (!model.AtEnd()) {
    model.ReadToken();
    if (model.TokenIs("]")) return;
    if (model.TokenIs(",")) continue;
    if (Node* node = TakeNode(model, level)) value.nodes.push_back(node);
  }
}

}  // namespace

FieldValue ReadFieldValue(Model& model, FieldType type, int level) {
  FieldValue value = FieldValue::Default(type);
  switch (type) {
    case FieldType::kSFBool:
      ReadBoolField(model, value.flag);
      break;
    case FieldType::kSFTime:
      value.times[0] = ReadTime(model);
      break;
    case FieldType::kSFString:
      value.texts[0] = ReadTextField(model);
      break;
    case FieldType::kMFString:
      value.texts = ReadTextList(model);
      break;
    case FieldType::kSFNode:
      value.nodes.clear();
      ReadNodes(model, value, level);
      value.nodes.resize(1, nullptr);
      break;
    case FieldType::kMFNode:
      ReadNodes(model, value, level);
      break;
    case FieldType::kSFInt32:
    case FieldType::kMFInt32:
    case FieldType::kSFImage:
    case FieldType::kMFTime: {
      const std::vector<float> numbers = ReadNumberList(model, 1);
      if (type == FieldType::kMFTime) {
        value.times.assign(numbers.begin(), numbers.end());
      } else {
        value.ints.assign(numbers.begin(), numbers.end());
        if (type == FieldType::kSFInt32) value.ints.resize(1, 0);
      }
      break;
    }
    default: {
      const int width = NumbersPerEntry(type);
      std::vector<float> numbers = ReadNumberList(model, width);
      if (!IsListType(type)) {
        if (numbers.size() >= static_cast<std::size_t>(width)) numbers.resize(static_cast<std::size_t>(width));
        else numbers = value.floats;
      }
      value.floats = std::move(numbers);
      break;
    }
  }
  return value;
}

}  // namespace zov
