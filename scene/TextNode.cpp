#include "scene/TextNode.h"

#include <GL/gl.h>

#include "scene/FontLibrary.h"
#include "scene/FontStyleNode.h"
#include "scene/LookRules.h"

namespace zov {

std::size_t TextNode::Prepare(std::size_t glyphBudget) {
  mesh = TextMesh{};
  const FontStyleNode defaults;
  const FontStyleNode& style =
      fontStyle != nullptr && fontStyle->type == kFontStyleType ? *static_cast<const FontStyleNode*>(fontStyle)
                                                                 : defaults;
  if (strings.empty()) return 0;
  FontFace* face = FindFontFace(style.family, style.style);
  if (face == nullptr) return 0;
  TextStyle setting;
  setting.size = style.size;
  setting.spacing = style.spacing;
  if (!style.justify.empty()) setting.majorJustify = style.justify[0];
  if (style.justify.size() > 1) setting.minorJustify = style.justify[1];
  setting.horizontal = style.horizontal;
  setting.leftToRight = style.leftToRight;
  setting.topToBottom = style.topToBottom;
  mesh = LayOutText(*face, strings, length, maxExtent, setting, glyphBudget);
  return mesh.glyphs;
}

void TextNode::Draw() {
  // Text is seen from both sides: both are lit.
  const bool twoSided = !CurrentLook().oldLook;
  if (twoSided) BeginTwoSidedLighting();
  ApplyAppearance();
  glNormal3f(0.0f, 0.0f, 1.0f);
  if (!mesh.corners.empty()) {
    const GLsizei stride = 4 * sizeof(float);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, mesh.corners.data());
    glTexCoordPointer(2, GL_FLOAT, stride, mesh.corners.data() + 2);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.corners.size() / 4));
    glPopClientAttrib();
  }
  if (twoSided) EndTwoSidedLighting();
  EndTexturing();
}

}  // namespace zov
