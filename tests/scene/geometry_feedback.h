// Captures what a drawing step sends to OpenGL through feedback mode, in
// object coordinates (the matrices are identity and the viewport 400 x 400).
// With normals captured, the colour of each vertex is its normal: three
// directional lights along +x, +y and +z light the red, green and blue
// channel with nothing else added, so a normal whose components are not
// negative arrives as its own colour.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

namespace zov {

struct FeedbackVertex {
  float position[3];
  float color[4];
  float texCoord[4];
};

struct FeedbackPrimitive {
  GLfloat token;  // GL_POLYGON_TOKEN, GL_LINE_TOKEN, ...
  std::vector<FeedbackVertex> vertices;
};

inline void LightByNormals() {
  const GLfloat none[4] = {0, 0, 0, 1};
  const GLfloat white[4] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glDisable(GL_COLOR_MATERIAL);
  const GLenum lights[3] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2};
  for (int i = 0; i < 3; ++i) {
    GLfloat direction[4] = {0, 0, 0, 0};
    GLfloat diffuse[4] = {0, 0, 0, 1};
    direction[i] = 1;
    diffuse[i] = 1;
    glLightfv(lights[i], GL_POSITION, direction);
    glLightfv(lights[i], GL_DIFFUSE, diffuse);
    glLightfv(lights[i], GL_AMBIENT, none);
    glLightfv(lights[i], GL_SPECULAR, none);
    glEnable(lights[i]);
  }
  glEnable(GL_LIGHTING);
}

inline std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()>& draw,
                                                      bool captureNormals = false) {
  std::vector<GLfloat> buffer(1 << 16);
  glViewport(0, 0, 400, 400);
  if (captureNormals) LightByNormals();
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  if (captureNormals) {
    glDisable(GL_LIGHTING);
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2}) glDisable(light);
  }

  std::vector<FeedbackPrimitive> result;
  auto readVertex = [&](GLint& i) {
    FeedbackVertex v{};
    v.position[0] = buffer[i] / 200.0f - 1.0f;
    v.position[1] = buffer[i + 1] / 200.0f - 1.0f;
    v.position[2] = buffer[i + 2] * 2.0f - 1.0f;
    for (int c = 0; c < 4; ++c) v.color[c] = buffer[i + 3 + c];
    for (int c = 0; c < 4; ++c) v.texCoord[c] = buffer[i + 7 + c];
    i += 11;
    return v;
  };
  for (GLint i = 0; i < used;) {
    FeedbackPrimitive primitive{buffer[i++], {}};
    int count = 0;
    if (primitive.token == GL_POLYGON_TOKEN) {
      count = static_cast<int>(buffer[i++]);
    } else if (primitive.token == GL_LINE_TOKEN || primitive.token == GL_LINE_RESET_TOKEN) {
      count = 2;
    } else if (primitive.token == GL_PASS_THROUGH_TOKEN) {
      ++i;
      continue;
    } else {
      count = 1;
    }
    for (int v = 0; v < count; ++v) primitive.vertices.push_back(readVertex(i));
    result.push_back(primitive);
  }
  return result;
}

}  // namespace zov
