#include "scene/TextureTransformNode.h"

#include <GL/gl.h>

namespace zov {

void TextureTransformNode::SetCenter(float s, float t) {
  center = {s, t};
  hasCenter = true;
}

void TextureTransformNode::SetRotation(float degrees) {
  rotation = degrees;
  if (degrees != 0.0f) hasRotation = true;
}

void TextureTransformNode::SetScale(float s, float t) {
  scale = {s, t};
  if (s != 1.0f || t != 1.0f) hasScale = true;
}

void TextureTransformNode::SetTranslation(float s, float t) {
  translation = {s, t};
  hasTranslation = true;
}

void TextureTransformNode::Draw() {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  if (hasCenter) glTranslatef(-center[0], -center[1], 0.0f);
  if (hasScale) glScalef(scale[0], scale[1], 1.0f);
  if (hasRotation) glRotatef(rotation, 0.0f, 0.0f, 1.0f);
  if (hasCenter) glTranslatef(center[0], center[1], 0.0f);
  if (hasTranslation) glTranslatef(translation[0], translation[1], 0.0f);
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace zov
