#include "scene/TransparentShapes.h"

#include <GL/gl.h>

#include <algorithm>

#include "scene/FramePlacement.h"
#include "scene/SceneBounds.h"
#include "scene/ShapeNode.h"
#include "scene/SurfaceState.h"

namespace zov {

namespace {

TransparentShapes* recording = nullptr;

}  // namespace

TransparentShapes* TransparentShapes::Recording() { return recording; }

void TransparentShapes::Begin(const DrawProgram& program) {
  recording = this;
  frame = &program;
}

void TransparentShapes::Clear() {
  places.clear();
  order.clear();
  programs.clear();
}

void TransparentShapes::End() { recording = nullptr; }

void TransparentShapes::Add(ShapeNode& shape) {
  Place place;
  place.shape = &shape;
  const Placement here = PlacementInFrame();
  here.ToGl(place.matrix);
  const Bounds local = ComputeSceneBounds({&shape});
  const Vec3f c = local.empty ? Vec3f{} : local.Centre();
  place.centre = here.Point(c.x, c.y, c.z);
  if (SceneLights* lights = SceneLights::Compiling()) place.lights = lights->WantedHere(shape);
  places.push_back(std::move(place));
}

// The shape's own program: its appearance and geometry, compiled (and drawn)
// on first use, replayed afterwards.
void TransparentShapes::DrawShape(ShapeNode& shape) {
  auto& program = programs[&shape];
  if (program) {
    program->Replay();
    return;
  }
  program = std::make_unique<DrawProgram>();
  program->Begin();
  ForgetSurface();
  shape.DrawHere();
  program->End();
}

void TransparentShapes::Draw(SceneLights* lights) {
  if (places.empty()) return;
  float view[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, view);
  order.clear();
  for (Place& place : places) {
    const auto& c = place.centre;
    place.depth = static_cast<float>(view[2] * c[0] + view[6] * c[1] + view[10] * c[2] + view[14]);
    order.push_back(&place);
  }
  // Eye depth is negative in front of the eye: the most negative is
  // farthest and drawn first.
  std::stable_sort(order.begin(), order.end(), [](const Place* a, const Place* b) { return a->depth < b->depth; });
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Fragments that let everything through change nothing.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  // Places may be scaled.
  glEnable(GL_NORMALIZE);
  if (lights != nullptr) lights->ResumeAtEnd();
  for (Place* place : order) {
    if (lights != nullptr) lights->Apply(place->lights);
    glPushMatrix();
    glMultMatrixf(place->matrix);
    DrawShape(*place->shape);
    glPopMatrix();
  }
  glPopAttrib();
  ForgetSurface();
  ApplyLighting(true);
  ApplyDefaultSurface();
}

}  // namespace zov
