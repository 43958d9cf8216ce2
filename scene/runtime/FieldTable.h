// The interface of a node type as events see it: its fields, exposedFields,
// eventIns and eventOuts, each with a type and the functions that store and
// give its value.
//
// An exposedField "x" answers to the eventIn names "x" and "set_x" and to
// the eventOut names "x" and "x_changed". Storing through an exposedField
// also sends its "x_changed" event (done by the World that delivers it).
#pragma once

#include <string_view>
#include <vector>

#include "scene/runtime/FieldValue.h"

namespace zov {

class EventCascade;
class Node;

enum class FieldAccess : std::uint8_t { kField, kExposedField, kEventIn, kEventOut };

struct FieldEntry {
  std::string_view name;
  FieldType type;
  FieldAccess access;
  // Stores a value: a field's value read from the file (context null), or an
  // event received. Null for an eventOut.
  void (*set)(Node& node, const FieldValue& value, EventCascade* context);
  // The current value; null for an eventIn.
  FieldValue (*get)(const Node& node);
};

class FieldTable {
 public:
  FieldTable() = default;
  explicit FieldTable(std::vector<FieldEntry> entries) : fields(std::move(entries)) {}

  int Count() const { return static_cast<int>(fields.size()); }
  const FieldEntry& At(int index) const { return fields[static_cast<std::size_t>(index)]; }
  void Add(const FieldEntry& entry) { fields.push_back(entry); }

  // The field or exposedField a file names in the node's body; -1 when none.
  int FindField(std::string_view name) const;
  // The entry an event name addresses on the receiving or the sending side;
  // -1 when none.
  int FindEventIn(std::string_view name) const;
  int FindEventOut(std::string_view name) const;
  // Any entry of the exact name; -1 when none.
  int Find(std::string_view name) const;

 private:
  std::vector<FieldEntry> fields;
};

// The table of a node's type (or, for a Script, of the node itself); null for
// node types events do not reach.
const FieldTable* FieldsOf(const Node& node);

}  // namespace zov
