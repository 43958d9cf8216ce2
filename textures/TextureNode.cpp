#include "textures/TextureNode.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "support/MessageLog.h"
#include "textures/ImageShrink.h"

namespace zov {

namespace {

GLint EnvironmentMode(bool modulate) { return modulate ? GL_MODULATE : GL_DECAL; }

}  // namespace

void TextureNode::FitMaximumSize() {
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  if (maxSide <= 0 || (width <= maxSide && height <= maxSide)) return;
  const int oldWidth = width;
  const int oldHeight = height;
  PixelBuffer shrunk = ShrinkImage(pixels.get(), width, height, maxSide);
  if (!shrunk) return;
  pixels = std::move(shrunk);
  FormatMessage("\tHinweis: Textur %dx%d zu gross fuer OpenGL, auf %dx%d verkleinert", oldWidth, oldHeight,
                width, height);
  LogMessageBuffer();
}

TextureNode::TextureNode() {
  // A texture read after a transformed one must not inherit its matrix.
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

void TextureNode::SetImage(PixelBuffer image, int imageWidth, int imageHeight) {
  pixels = std::move(image);
  imageLoaded = pixels != nullptr;
  width = imageLoaded ? imageWidth : 0;
  height = imageLoaded ? imageHeight : 0;
}

void TextureNode::CreateTextureObject() {
  if (!imageLoaded || !pixels) return;
  FitMaximumSize();
  glBindTexture(GL_TEXTURE_2D, textureName);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatS ? GL_REPEAT : GL_CLAMP);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeatT ? GL_REPEAT : GL_CLAMP);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, EnvironmentMode(modulate));
  // Rows are packed without padding, whatever the width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.get());
  textureReady = true;
}

void TextureNode::Draw() {
  // A texture whose image did not load leaves its shape untextured.
  if (!textureReady) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, textureName);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, EnvironmentMode(modulate));
}

}  // namespace zov
