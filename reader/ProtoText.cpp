#include "reader/ProtoText.h"

#include "reader/Model.h"
#include "reader/TokenRules.h"

namespace zov {

namespace {

// Numbers in one value of the single field types; 0 for one token of text.
int NumbersOf(std::string_view base) {
  if (base == "Vec2f") return 2;
  if (base == "Vec3f" || base == "Color") return 3;
  if (base == "Rotation") return 4;
  return 1;
}

// The next token that is not a comma; false at the end of the text.
bool NextValueToken(Model& model) {
  do {
    if (!model.Stream().ReadToken()) return false;
  } while (model.TokenIs(","));
  return true;
}

void Take(Model& model, std::string& text, std::size_t& words) {
  AppendToken(text, model.Stream().Token());
  ++words;
}

// An SFImage: width, height and components, then one number a pixel (as
// many as the text holds).
void CaptureImage(Model& model, std::string& text, std::size_t& words) {
  int size[2] = {0, 0};
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && !NextValueToken(model)) return;
    if (i < 2) ParseInteger(model.Stream().Token(), size[i]);
    Take(model, text, words);
  }
  const long long pixels = static_cast<long long>(size[0] > 0 ? size[0] : 0) * (size[1] > 0 ? size[1] : 0);
  for (long long i = 0; i < pixels && NextValueToken(model); ++i) Take(model, text, words);
}

}  // namespace

void AppendToken(std::string& text, std::string_view token) {
  if (!text.empty()) text += ' ';
  text += token;
}

void CaptureValueText(Model& model, const std::string& type, std::string& text, std::size_t& words) {
  if (!NextValueToken(model)) return;
  if (model.TokenIs("IS")) {
    model.ReadToken();
    return;
  }
  const std::string_view base = type.size() > 2 ? std::string_view(type).substr(2) : std::string_view(type);
  if (type.compare(0, 2, "MF") == 0 && model.TokenIs("[")) {
    Take(model, text, words);
    int depth = 1;
    while (depth > 0 && NextValueToken(model)) {
      if (model.TokenIs("[")) ++depth;
      if (model.TokenIs("]")) --depth;
      Take(model, text, words);
    }
    return;
  }
  if (base == "Image") {
    CaptureImage(model, text, words);
    return;
  }
  Take(model, text, words);
  for (int i = 1; i < NumbersOf(base) && NextValueToken(model); ++i) Take(model, text, words);
}

namespace {

enum class SiteUse { kValue, kNodes, kLeftOut };

SiteUse UseOf(const ProtoDefinition& definition, const IsSite& site) {
  if (site.field < 0) return SiteUse::kLeftOut;
  const ProtoField& field = definition.fields[static_cast<std::size_t>(site.field)];
  if (!field.hasValue) return SiteUse::kLeftOut;
  return field.holdsNodes ? SiteUse::kNodes : SiteUse::kValue;
}

const TextValue* ValueAt(const ProtoDefinition& definition, const std::vector<TextValue>& values,
                         const IsSite& site, TextValue& fallback) {
  const auto index = static_cast<std::size_t>(site.field);
  if (values[index].given) return &values[index];
  const ProtoField& field = definition.fields[index];
  fallback.text = field.value;
  fallback.words = field.words;
  return &fallback;
}

}  // namespace

std::size_t ExpandedWords(const ProtoDefinition& definition, const std::vector<TextValue>& values) {
  std::size_t words = definition.bodyWords;
  for (const IsSite& site : definition.sites) {
    switch (UseOf(definition, site)) {
      case SiteUse::kValue: {
        const std::size_t index = static_cast<std::size_t>(site.field);
        words += values[index].given ? values[index].words : definition.fields[index].words;
        words -= 2;  // "IS name"
        break;
      }
      case SiteUse::kNodes:
        break;
      case SiteUse::kLeftOut:
        words -= site.fieldStart < site.isStart ? 3 : 2;
        break;
    }
  }
  return words;
}

std::string ExpandedText(const ProtoDefinition& definition, const std::vector<TextValue>& values) {
  const std::string& body = definition.body;
  std::string text;
  std::size_t at = 0;
  TextValue fallback;
  for (const IsSite& site : definition.sites) {
    text.append(body, at, site.fieldStart - at);
    switch (UseOf(definition, site)) {
      case SiteUse::kValue:
        text.append(body, site.fieldStart, site.isStart - site.fieldStart);
        text += ValueAt(definition, values, site, fallback)->text;
        break;
      case SiteUse::kNodes:
        text.append(body, site.fieldStart, site.end - site.fieldStart);
        break;
      case SiteUse::kLeftOut:
        break;
    }
    at = site.end;
  }
  text.append(body, at, std::string::npos);
  return text;
}

}  // namespace zov
