// Feedback-mode capture for the drawing tests: what a draw call sends to
// OpenGL, read back with glRenderMode(GL_FEEDBACK) as GL_3D_COLOR_TEXTURE
// vertices (position, RGBA colour, texture coordinate).
//
// Normals: feedback reports none, so a test reads them through lighting.
// LightByNormals(+1) sets three white directional lights along +x, +y, +z on
// a white, purely diffuse material with nothing else added, which turns a
// unit normal into the colour (max(0, nx), max(0, ny), max(0, nz));
// LightByNormals(-1) gives the negative parts the same way.
#pragma once

#include <GL/gl.h>

#include <array>
#include <functional>
#include <vector>

namespace zov {

struct FeedbackVertex {
  std::array<float, 3> position;  // window x, y and depth unless a capture maps them back
  std::array<float, 4> color;
  std::array<float, 4> texCoord;
};

struct FeedbackPrimitive {
  GLfloat token;  // GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_POINT_TOKEN, ...
  std::vector<FeedbackVertex> vertices;
};

// Runs `draw` in feedback mode and returns every primitive it sent, in
// order, with positions in window coordinates. Nothing is returned when the
// output does not fit the buffer.
std::vector<FeedbackPrimitive> RecordFeedback(const std::function<void()>& draw);

// Captures `draw` with the matrices left as identity on a 400 x 400
// viewport (set here), and maps the positions back to object coordinates.
// With `captureNormals`, each vertex colour is its normal lit by
// LightByNormals(+1) (see above), and lighting is off again afterwards.
std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()>& draw,
                                               bool captureNormals = false);

// Draws with identity matrices on a black 400 x 400 viewport (set here) and
// reads the RGB pixels back, bottom row first.
std::vector<unsigned char> RenderPixels(const std::function<void()>& draw);

// The vertices of the polygons among `primitives`, in order.
std::vector<FeedbackVertex> PolygonVertices(const std::vector<FeedbackPrimitive>& primitives);

// Lights along the axes in the direction `sign` (+1 or -1), transformed by
// the current modelview matrix; enables lighting.
void LightByNormals(float sign);

// Switches lighting and the three lights of LightByNormals off again.
void LightsOff();

}  // namespace zov
