/*
 * Records what a draw callback sends to OpenGL and turns it into primitives for tests.
 * RecordFeedback runs the callback in feedback mode and parses the flat float buffer token by
 * token. CaptureFeedback adds a fixed 400 x 400 viewport and maps window positions back to the
 * -1..1 cube. With captureNormals it surrounds the recording with LightByNormals and LightsOff so
 * that colours carry normals. RenderPixels instead draws for real and reads back the framebuffer.
 */
#include "common/Feedback.h"

namespace zov {
namespace {

// Each vertex in the buffer is 11 floats: x, y, z, then RGBA, then four texture coordinates.
// ReadVertex and the stride in RecordFeedback both rely on that order.
constexpr int kFloatsPerVertex = 3 + 4 + 4;  // GL_3D_COLOR_TEXTURE in RGBA mode
constexpr GLenum kLights[3] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2};

FeedbackVertex ReadVertex(const GLfloat* f) {
  FeedbackVertex v{};
  for (int k = 0; k < 3; ++k) v.position[k] = f[k];
  for (int k = 0; k < 4; ++k) v.color[k] = f[3 + k];
  for (int k = 0; k < 4; ++k) v.texCoord[k] = f[7 + k];
  return v;
}

// How many vertices follow the token at `i` (moving `i` past any count),
// or -1 for a token that carries one value and no vertex.
int VerticesAfter(GLfloat token, const std::vector<GLfloat>& buffer, GLint& i) {
  // A polygon token is followed by its vertex count, which is consumed here. A triangle reads as
  // token, 3, then 33 vertex floats.
  if (token == GL_POLYGON_TOKEN) return static_cast<int>(buffer[i++]);
  if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) return 2;
  // A pass-through token is followed by its one marker value, which is skipped. The caller then
  // drops the token without making a primitive.
  if (token == GL_PASS_THROUGH_TOKEN) {
    ++i;
    return -1;
  }
  return 1;  // points, bitmaps and pixel rectangles
}

}  // namespace

std::vector<FeedbackPrimitive> RecordFeedback(const std::function<void()>& draw) {
  // The buffer holds 2^20 floats, about 95,000 vertices.
  std::vector<GLfloat> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // glRenderMode returns how many values were written, or a negative number when the buffer
  // overflowed. A negative count makes the loop below run zero times, giving an empty result.
  const GLint used = glRenderMode(GL_RENDER);
  std::vector<FeedbackPrimitive> result;
  for (GLint i = 0; i < used;) {
    // The token is read first and `i` moves past it, so VerticesAfter sees `i` on the count or the
    // first vertex.
    FeedbackPrimitive primitive{buffer[i++], {}};
    const int count = VerticesAfter(primitive.token, buffer, i);
    if (count < 0) continue;
    for (int v = 0; v < count; ++v, i += kFloatsPerVertex)
      primitive.vertices.push_back(ReadVertex(&buffer[i]));
    result.push_back(primitive);
  }
  return result;
}

std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()>& draw, bool captureNormals) {
  // The viewport has to be 400 x 400 for the mapping below to invert the window transform.
  glViewport(0, 0, 400, 400);
  if (captureNormals) LightByNormals(1.0f);
  std::vector<FeedbackPrimitive> primitives = RecordFeedback(draw);
  if (captureNormals) LightsOff();
  for (auto& primitive : primitives) {
    for (auto& v : primitive.vertices) {
      // Window x and y run over 0..400 and depth over 0..1, and each becomes -1..1. A vertex at
      // window x 300 and depth 0.25 maps to 0.5 and -0.5.
      v.position = {v.position[0] / 200.0f - 1.0f, v.position[1] / 200.0f - 1.0f,
                    v.position[2] * 2.0f - 1.0f};
    }
  }
  return primitives;
}

std::vector<FeedbackVertex> PolygonVertices(const std::vector<FeedbackPrimitive>& primitives) {
  std::vector<FeedbackVertex> vertices;
  for (const auto& primitive : primitives) {
    if (primitive.token != GL_POLYGON_TOKEN) continue;
    vertices.insert(vertices.end(), primitive.vertices.begin(), primitive.vertices.end());
  }
  return vertices;
}

void LightByNormals(float sign) {
  const GLfloat none[4] = {0, 0, 0, 1};
  const GLfloat white[4] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  for (int axis = 0; axis < 3; ++axis) {
    // A w of 0 makes each light directional, and its direction is transformed by the modelview
    // matrix current at this call.
    GLfloat direction[4] = {0, 0, 0, 0};
    GLfloat diffuse[4] = {0, 0, 0, 1};
    direction[axis] = sign;
    // Light `axis` has diffuse colour only in channel `axis`, so each light feeds exactly one
    // colour channel.
    diffuse[axis] = 1;
    glLightfv(kLights[axis], GL_POSITION, direction);
    glLightfv(kLights[axis], GL_DIFFUSE, diffuse);
    glLightfv(kLights[axis], GL_AMBIENT, none);
    glLightfv(kLights[axis], GL_SPECULAR, none);
    glEnable(kLights[axis]);
  }
  // Colours must not stand in for the material, and normals reach the
  // lights as they were sent.
  glDisable(GL_COLOR_MATERIAL);
  // With GL_NORMALIZE off, a normal longer than one yields colours above what a unit normal gives,
  // until they clamp at 1.
  glDisable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
}

void LightsOff() {
  glDisable(GL_LIGHTING);
  for (GLenum light : kLights) glDisable(light);
}

std::vector<unsigned char> RenderPixels(const std::function<void()>& draw) {
  // RenderPixels resets both matrices and clears colour and depth itself, so earlier tests leave
  // no state in the image.
  glViewport(0, 0, 400, 400);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw();
  // Each row is 400 × 3 = 1200 bytes, a multiple of four, so the default pack alignment adds no
  // padding.
  std::vector<unsigned char> pixels(400 * 400 * 3);
  glReadPixels(0, 0, 400, 400, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace zov
