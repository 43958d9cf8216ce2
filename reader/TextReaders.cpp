// Readers of Text and FontStyle. A Text is set as soon as its body is read,
// within the model's text budgets (reader/ReaderBudgets.h).
#include "reader/BodyLoop.h"
#include "reader/DrawingBudget.h"
#include "reader/FieldValues.h"
#include "reader/NodeReaders.h"
#include "reader/ReaderBudgets.h"
#include "scene/FontStyleNode.h"
#include "scene/TextNode.h"

namespace zov {

namespace {

// Called by ReadBody for each field name; any other name is ignored here, and nameBuffer is the
// buffer ReadBody was given, passed on to ReadNodeField.
void ReadTextNodeField(Model& model, TextNode& node, std::string& nameBuffer, int level) {
  if (model.TokenIs("string")) {
    node.strings = ReadTextList(model);
  } else if (model.TokenIs("length")) {
    node.length = ReadNumberList(model, 1);
  } else if (model.TokenIs("maxExtent")) {
    ReadNumberField(model, node.maxExtent);
  } else if (model.TokenIs("fontStyle")) {
    // The same setter is passed as both callbacks of ReadNodeField; a node of another type is read
    // but not kept, so fontStyle stays as it was.
    const auto set = [&](Node* style) {
      if (style->type == kFontStyleType) node.fontStyle = style;
    };
    ReadNodeField(model, nameBuffer, NodeRole::kFontStyle, level, set, set);
  }
}

}  // namespace

// Sets the text within the budgets, each with one log line per model.
void SetText(Model& model, TextNode& node) {
  // Lines beyond kMaxTextStrings are dropped before the glyphs are laid out, so they take none of
  // the glyph budget; the line is logged at most once per model.
  if (node.strings.size() > kMaxTextStrings) {
    node.strings.resize(kMaxTextStrings);
    model.ReportBudgetOnce(kTextStringsReported, "Text: mehr als " + std::to_string(kMaxTextStrings) +
                                                            " Zeilen: weitere nicht gezeichnet.");
  }
  // The glyph budget is shared by every Text of the model: Prepare gets what earlier texts left,
  // and the glyphs it made are added to the running count. With a budget of 1000 and 900 already
  // used, this text may make 100.
  node.Prepare(kMaxTextGlyphs - model.textGlyphs);
  model.textGlyphs += node.Mesh().glyphs;
  // Mesh().cut marks a text that ran into the remaining budget; this report is keyed apart from
  // the one about lines.
  if (node.Mesh().cut) {
    model.ReportBudgetOnce(kTextGlyphsReported, "Text: mehr als " + std::to_string(kMaxTextGlyphs) +
                                                           " Zeichen: weitere nicht gezeichnet.");
  }
  // A few characters make dozens of triangles each: the glyphs' triangles
  // are generated geometry in the model's account.
  HoldGeometry(model, &node);
}

Node* ReadText(Model& model, const std::string& name, int level) {
  auto* node = model.CreateNode<TextNode>(name);
  {
    // The body scope closes at the end of this block, before SetText lays the text out from the
    // fields read.
    Model::BodyScope scope(model, node);
    std::string nameBuffer;
    ReadBody(model, &nameBuffer, [&] { ReadTextNodeField(model, *node, nameBuffer, level); });
  }
  SetText(model, *node);
  return node;
}

// The level is unused, because FontStyle reads no node-valued field.
Node* ReadFontStyle(Model& model, const std::string& name, int) {
  auto* node = model.CreateNode<FontStyleNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("family")) {
      node->family = ReadTextList(model);
    } else if (model.TokenIs("style")) {
      node->style = ReadTextField(model);
    } else if (model.TokenIs("size")) {
      ReadNumberField(model, node->size);
    } else if (model.TokenIs("spacing")) {
      ReadNumberField(model, node->spacing);
    } else if (model.TokenIs("justify")) {
      node->justify = ReadTextList(model);
    } else if (model.TokenIs("horizontal")) {
      ReadBoolField(model, node->horizontal);
    } else if (model.TokenIs("leftToRight")) {
      ReadBoolField(model, node->leftToRight);
    } else if (model.TokenIs("topToBottom")) {
      ReadBoolField(model, node->topToBottom);
    } else if (model.TokenIs("language")) {
      // The language value is read so that its tokens are consumed, and then dropped.
      ReadTextField(model);
    }
  });
  return node;
}

}  // namespace zov
