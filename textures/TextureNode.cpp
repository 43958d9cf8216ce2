/*
 * Turns a decoded image into a mipmapped OpenGL texture and binds it for drawing. SetImage stores
 * the pixels and finds whether any texel is translucent. CreateTextureObject runs
 * BuildTextureObject now or queues it with GlWorkQueue. Draw binds the result only once
 * textureReady is set.
 */
#include "textures/TextureNode.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "scene/GlWorkQueue.h"
#include "support/MessageLog.h"
#include "textures/ImageShrink.h"

namespace zov {

namespace {

// Modulate multiplies the texture into the lit colour; otherwise an RGBA image replaces colour and
// alpha, and an RGB one decals over it.
GLint EnvironmentMode(bool modulate, int channels) {
  if (modulate) return GL_MODULATE;
  return channels == 4 ? GL_REPLACE : GL_DECAL;
}

// count is in pixels, not bytes: byte 3 of each 4-byte pixel is tested, so the buffer must be
// RGBA.
bool AnyAlphaBelowFull(const std::uint8_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (pixels[4 * i + 3] != 255) return true;
  }
  return false;
}

}  // namespace

void TextureNode::FitMaximumSize() {
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  if (maxSide <= 0 || (width <= maxSide && height <= maxSide)) return;
  const int oldWidth = width;
  const int oldHeight = height;
  // The old sides are saved because ShrinkImage is handed width and height to update; a null
  // result keeps the original image.
  PixelBuffer shrunk = ShrinkImage(pixels.get(), width, height, maxSide, channels);
  if (!shrunk) return;
  pixels = std::move(shrunk);
  FormatMessage("\tHinweis: Textur %dx%d zu gross fuer OpenGL, auf %dx%d verkleinert", oldWidth, oldHeight,
                width, height);
  LogLine();
}

TextureNode::TextureNode() {
  // A texture read after a transformed one must not inherit its matrix.
  GlWorkQueue::RunOrKeep([] {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
  });
}

void TextureNode::SetImage(PixelBuffer image, int imageWidth, int imageHeight, int imageChannels) {
  pixels = std::move(image);
  imageLoaded = pixels != nullptr;
  width = imageLoaded ? imageWidth : 0;
  height = imageLoaded ? imageHeight : 0;
  // Any count but 4 is treated as RGB, which fixes how many bytes a pixel both the alpha scan and
  // the upload read.
  channels = imageChannels == 4 ? 4 : 3;
  hasAlpha = imageLoaded && channels == 4 &&
             AnyAlphaBelowFull(pixels.get(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void TextureNode::CreateTextureObject() {
  GlWorkQueue::RunOrKeep([this] { BuildTextureObject(); });
}

void TextureNode::BuildTextureObject() {
  if (!imageLoaded || !pixels) return;
  FitMaximumSize();
  glBindTexture(GL_TEXTURE_2D, textureName);
  const GLint clamp = clampToEdge ? GL_CLAMP_TO_EDGE : GL_CLAMP;
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatS ? GL_REPEAT : clamp);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeatT ? GL_REPEAT : clamp);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, EnvironmentMode(modulate, channels));
  // Rows are packed without padding, whatever the width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum format = channels == 4 ? GL_RGBA : GL_RGB;
  gluBuild2DMipmaps(GL_TEXTURE_2D, channels, width, height, format, GL_UNSIGNED_BYTE, pixels.get());
  // Set only after the upload, so Draw and HasAlpha wait until the texture is built.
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
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, EnvironmentMode(modulate, channels));
}

}  // namespace zov
