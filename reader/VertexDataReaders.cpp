// Readers of the vertex data (Coordinate, Color, Normal, TextureCoordinate)
// and of the index lists of face sets and line sets.
//
// Value lists are read leniently, in the same way for numbers and indices:
// "[]" is an empty list; a bracket glued to a number ("[0," or "-1]") opens
// or closes the list as if it stood alone; a comma standing alone is passed
// over, as is any token that is not a number and any comment; a value given
// without brackets is a single entry. The closing "]" always ends the list,
// and a last entry left incomplete by it is dropped.
#include <cstdint>
#include <string_view>
#include <vector>

#include "reader/BodyLoop.h"
#include "reader/NodeReaders.h"
#include "reader/VertexDataFields.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/VertexDataNode.h"
#include "support/MessageLog.h"

namespace zov {

namespace {

constexpr int kMaxVertexFloats3 = 11997;  // 3999 entries of three floats
constexpr int kMaxVertexFloats2 = 11998;  // 5999 entries of two floats
constexpr int kVertexMessageThreshold = 11980;
constexpr int kIndexMessageThreshold = 19990;

struct VertexKind {
  const char* field;
  int width;
};

VertexKind KindOf(NodeType kind) {
  switch (kind) {
    case kColorType:
      return {"color", 3};
    case kNormalType:
      return {"vector", 3};
    case kTextureCoordinateType:
      return {"point", 2};
    default:
      return {"point", 3};
  }
}

// Hands the node's values to the set by the node's own type code.
void HandOver(IndexedFaceSetNode* target, const VertexDataNode& data) {
  switch (data.type) {
    case kColorType:
      target->SetColor(data);
      break;
    case kCoordinateType:
      target->SetCoord(data);
      break;
    case kNormalType:
      target->SetNormal(data);
      break;
    case kTextureCoordinateType:
      target->SetTexCoord(data);
      break;
    default:
      break;
  }
}

// Reads the next token, passing over comment lines.
std::string_view NextToken(Model& model) {
  model.ReadToken();
  while (model.Stream().FirstChar() == '#' && !model.AtEnd()) {
    model.Stream().SkipRestOfLine();
    model.ReadToken();
  }
  return model.Stream().Token();
}

// Walks the tokens of one list value and hands each value text to `take`.
// `full` is asked before each further token is read. Returns false when the
// value had no brackets: then only its first token was handed over.
template <class Take, class Full>
bool ScanList(Model& model, Take take, Full full) {
  std::string_view token = NextToken(model);
  if (token == "[]") return true;
  if (token.empty() || token[0] != '[') {
    if (!token.empty() && token[0] != ']' && token[0] != '}') take(token);
    return false;
  }
  token.remove_prefix(1);
  while (true) {
    const std::size_t close = token.find(']');
    const std::string_view value = token.substr(0, close);
    if (!value.empty() && value != "," && value != "[") take(value);
    if (close != std::string_view::npos || model.AtEnd() || full()) return true;
    token = NextToken(model);
    if (!token.empty() && token[0] == '[') token.remove_prefix(1);
  }
}

// Reads the numbers of a vertex-data field into whole entries of `width`
// floats, at most `limit` floats.
std::vector<float> ReadVertexValues(Model& model, int width, int limit) {
  std::vector<float> values;
  float entry[3] = {0.0f, 0.0f, 0.0f};
  int filled = 0;
  auto take = [&](std::string_view text) {
    float number = 0.0f;
    if (!ParseNumber(text, number)) return false;
    entry[filled++] = number;
    if (filled == width) {
      values.insert(values.end(), entry, entry + width);
      filled = 0;
    }
    return true;
  };
  auto full = [&] { return static_cast<int>(values.size()) >= limit; };
  if (!ScanList(model, take, full)) {
    // An unbracketed single entry: its further components follow as tokens
    // of their own.
    while (filled > 0 && !model.AtEnd()) {
      const std::string_view token = NextToken(model);
      if (token != "," && !take(token)) break;
    }
  }
  return values;
}

}  // namespace

void ReadVertexDataField(Model& model, IndexedFaceSetNode* target, NodeRole role, std::string& nameBuffer,
                         int level) {
  auto handOver = [&](Node* node) {
    if (const auto* data = dynamic_cast<const VertexDataNode*>(node)) HandOver(target, *data);
  };
  ReadNodeField(model, nameBuffer, role, level, handOver, handOver);
}

namespace {

// Reads the body of a vertex-data node of the given kind.
Node* ReadVertexData(Model& model, NodeType kind, const std::string& name) {
  const VertexKind info = KindOf(kind);
  VertexDataNode* node = model.CreateNode<VertexDataNode>(name);
  Model::BodyScope scope(model, node);
  TokenStream& stream = model.Stream();
  std::vector<float> values;
  int depth = 0;
  bool bodyOpen = false;
  while (!model.AtEnd()) {
    model.ReadToken();
    TrackBraces(stream, depth);
    if (model.TokenIs("{}")) break;
    if (depth != 0) {
      bodyOpen = true;
      break;
    }
  }
  if (bodyOpen && !model.AtEnd()) {
    // The brace of a token other than the field name is counted too, so that
    // "{ }" or a comment before the field does not swallow what follows.
    model.ReadToken();
    TrackBraces(stream, depth);
    if (model.TokenIs(info.field)) {
      const int limit = info.width == 2 ? kMaxVertexFloats2 : kMaxVertexFloats3;
      values = ReadVertexValues(model, info.width, limit);
      if (static_cast<int>(values.size()) >= kVertexMessageThreshold) {
        FormatMessage("Dieses Modell (%s) ist zu komplex.\nEs konnten nicht alle Punkte erfasst werden.",
                      model.Path().c_str());
        LogMessageBuffer();
      }
    }
    while (depth != 0 && !model.AtEnd()) {
      model.ReadToken();
      TrackBraces(stream, depth);
    }
  }
  node->SetValues(values.data(), static_cast<std::int32_t>(values.size()));
  node->type = kind;
  return node;
}

}  // namespace

Node* ReadCoordinate(Model& model, const std::string& name, int) {
  return ReadVertexData(model, kCoordinateType, name);
}

Node* ReadColor(Model& model, const std::string& name, int) {
  return ReadVertexData(model, kColorType, name);
}

Node* ReadNormal(Model& model, const std::string& name, int) {
  return ReadVertexData(model, kNormalType, name);
}

Node* ReadTextureCoordinate(Model& model, const std::string& name, int) {
  return ReadVertexData(model, kTextureCoordinateType, name);
}

void ReadIndexList(Model& model, IndexedFaceSetNode* target, NodeType kind) {
  std::vector<std::int32_t> list;
  auto take = [&](std::string_view text) {
    int value = 0;
    if (ParseInteger(text, value)) list.push_back(value);
  };
  ScanList(model, take, [&] { return static_cast<std::int32_t>(list.size()) >= kIndexListCapacity; });
  if (static_cast<int>(list.size()) >= kIndexMessageThreshold) {
    FormatMessage("Dieses Modell (%s) ist zu komplex.\nEs konnten nicht alle Punkte indiziert werden.",
                  model.Path().c_str());
    LogMessageBuffer();
  }
  const auto n = static_cast<std::int32_t>(list.size());
  switch (kind) {
    case kCoordinateType:
      target->SetCoordIndex(list.data(), n);
      break;
    case kColorType:
      target->SetColorIndex(list.data(), n);
      break;
    case kTextureCoordinateType:
      target->SetTexCoordIndex(list.data(), n);
      break;
    case kNormalType:
      target->SetNormalIndex(list.data(), n);
      break;
    default:
      break;
  }
}

}  // namespace zov
