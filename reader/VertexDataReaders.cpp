// Readers of the vertex data (Coordinate, Color, Normal, TextureCoordinate)
// and of the index lists of face sets and line sets.
//
// Value lists are read leniently, in the same way for numbers and indices:
// "[]" is an empty list; a comma is passed over, as is any token that is not
// a number and any comment; a value given
// without brackets is a single entry. The closing "]" always ends the list,
// and a last entry left incomplete by it is dropped.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/BodyLoop.h"
#include "reader/NodeReaders.h"
#include "reader/VertexDataFields.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/VertexDataNode.h"

namespace zov {

namespace {

// Lists are reserved from the length of their text up to the closing
// bracket, at the characters a value typically takes (a list written more
// tightly grows once); the guess is bounded by the file's own size.
constexpr std::size_t kBytesPerFloatGuess = 7;  // "0.1250 "
constexpr std::size_t kBytesPerIndexGuess = 4;  // "123 "

// A list that took much less than its reserve gives the rest back (a copy
// costs less than carrying the unused part along with the model).
template <class T>
void FitToSize(std::vector<T>& list) {
  if (list.capacity() - list.size() > list.size() / 4) list.shrink_to_fit();
}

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

// Reads the next token (comments are never tokens).
std::string_view NextToken(Model& model) {
  model.ReadToken();
  return model.Stream().Token();
}

// Walks the tokens of one list value and hands each value text to `take`.
// `reserve` is told the length of the list's text when it opens. Returns
// false when the value had no brackets: then only its first token was handed
// over.
template <class Take, class Reserve>
bool ScanList(Model& model, Take take, Reserve reserve) {
  std::string_view token = NextToken(model);
  if (token == "[]") return true;
  if (token.empty() || token[0] != '[') {
    if (!token.empty() && token[0] != ']' && token[0] != '}') take(token);
    return false;
  }
  reserve(model.Stream().BytesBeforeBracket());
  token.remove_prefix(1);
  while (true) {
    const std::size_t close = token.find(']');
    const std::string_view value = token.substr(0, close);
    if (!value.empty() && value != "," && value != "[") take(value);
    if (close != std::string_view::npos || model.AtEnd()) return true;
    model.Stream().TakePlainTokens(take);
    if (model.AtEnd()) return true;
    token = NextToken(model);
    if (!token.empty() && token[0] == '[') token.remove_prefix(1);
  }
}

}  // namespace

std::vector<float> ReadFloatList(Model& model, int width) {
  std::vector<float> values;
  std::array<float, kMaxFloatListWidth> entry{};
  width = std::clamp(width, 1, kMaxFloatListWidth);
  int filled = 0;
  auto take = [&](std::string_view text) {
    float number = 0.0f;
    if (!ParseNumber(text, number)) return false;
    entry[static_cast<std::size_t>(filled++)] = number;
    if (filled == width) {
      values.insert(values.end(), entry.begin(), entry.begin() + width);
      filled = 0;
    }
    return true;
  };
  auto reserve = [&](std::size_t bytes) { values.reserve(bytes / kBytesPerFloatGuess); };
  if (!ScanList(model, take, reserve)) {
    // An unbracketed single entry: its further components follow as tokens
    // of their own.
    while (filled > 0 && !model.AtEnd()) {
      const std::string_view token = NextToken(model);
      if (token != "," && !take(token)) break;
    }
  }
  FitToSize(values);
  return values;
}

void ReadVertexDataField(Model& model, IndexedFaceSetNode* target, NodeRole role, std::string& nameBuffer,
                         int level) {
  auto handOver = [&](Node* node) {
    if (const auto* data = dynamic_cast<const VertexDataNode*>(node)) HandOver(target, *data);
  };
  ReadNodeField(model, nameBuffer, role, level, handOver, handOver);
}

namespace {

// Reads the body of a vertex-data node of the given kind; `width` numbers
// make an entry (0: the kind's own), of which the first of the kind's are
// kept.
Node* ReadVertexData(Model& model, NodeType kind, const std::string& name, int width = 0) {
  VertexKind info = KindOf(kind);
  const int kept = info.width;
  if (width > 0) info.width = width;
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
    if (model.TokenIs(info.field)) values = ReadFloatList(model, info.width);
    while (depth != 0 && !model.AtEnd()) {
      model.ReadToken();
      TrackBraces(stream, depth);
    }
  }
  if (info.width > kept) {
    std::size_t to = 0;
    for (std::size_t from = 0; from + static_cast<std::size_t>(info.width) <= values.size(); from += info.width) {
      for (int c = 0; c < kept; ++c) values[to++] = values[from + static_cast<std::size_t>(c)];
    }
    values.resize(to);
  }
  node->SetValues(std::move(values));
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

Node* ReadColorRgba(Model& model, const std::string& name, int) {
  return ReadVertexData(model, kColorType, name, 4);
}

Node* ReadNormal(Model& model, const std::string& name, int) {
  return ReadVertexData(model, kNormalType, name);
}

Node* ReadTextureCoordinate(Model& model, const std::string& name, int) {
  return ReadVertexData(model, kTextureCoordinateType, name);
}

std::vector<std::int32_t> ReadIntegerList(Model& model) {
  std::vector<std::int32_t> list;
  auto take = [&](std::string_view text) {
    int value = 0;
    if (ParseInteger(text, value)) list.push_back(value);
  };
  ScanList(model, take, [&](std::size_t bytes) { list.reserve(bytes / kBytesPerIndexGuess); });
  FitToSize(list);
  return list;
}

void ReadIndexList(Model& model, IndexedFaceSetNode* target, NodeType kind) {
  std::vector<std::int32_t> list = ReadIntegerList(model);
  switch (kind) {
    case kCoordinateType:
      target->SetCoordIndex(std::move(list));
      break;
    case kColorType:
      target->SetColorIndex(std::move(list));
      break;
    case kTextureCoordinateType:
      target->SetTexCoordIndex(std::move(list));
      break;
    case kNormalType:
      target->SetNormalIndex(std::move(list));
      break;
    default:
      break;
  }
}

}  // namespace zov
