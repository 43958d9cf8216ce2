/*
 * Routes each Shape's drawing: while transparent shapes are recorded, a shape letting light
 * through is deferred or blended in place; otherwise lights are set for a lit shape, and a live
 * geometry under a recording DrawProgram becomes a live step.
 */
#include "scene/ShapeNode.h"

#include <GL/gl.h>

#include "scene/AppearanceNode.h"
#include "scene/DrawProgram.h"
#include "scene/LookRules.h"
#include "scene/SceneLights.h"
#include "scene/SurfaceState.h"
#include "scene/TransparentShapes.h"

namespace zov {

bool ShapeNode::Lit() const {
  if (CurrentLook().oldLook) return true;
  if (hasGeometry && geometry->DrawnUnlit()) return false;
  // Without an appearance the shape is unlit; an appearance of another type lights it; an
  // Appearance lights it only with a material.
  if (!hasAppearance || appearance->type != kAppearanceType) return hasAppearance;
  return static_cast<const AppearanceNode*>(appearance)->hasMaterial;
}

bool ShapeNode::LetsLightThrough() const {
  return hasAppearance && appearance->type == kAppearanceType &&
         static_cast<const AppearanceNode*>(appearance)->LetsLightThrough();
}

void ShapeNode::Draw() {
  if (!hasGeometry) return;
  TransparentShapes* later = TransparentShapes::Recording();
  if (later != nullptr && LetsLightThrough()) {
    // Deferred only where TakesPlacesOf accepts the DrawProgram now recording; otherwise blended
    // at once.
    if (later->TakesPlacesOf(DrawProgram::Recording())) {
      later->Add(*this);
    } else {
      DrawBlendedHere();
    }
    return;
  }
  SceneLights* lights = SceneLights::Compiling();
  if (lights != nullptr && Lit()) lights->BeforeDrawing(*this);
  // A live geometry under a Shape that is not live is left to the recording program as a step,
  // drawn each replay through DrawLive.
  if (geometry->live && !live) {
    if (DrawProgram* program = DrawProgram::Recording()) {
      program->AddLiveStep(*this);
      return;
    }
  }
  DrawHere();
}

void ShapeNode::DrawLive(LiveBelow& /*below*/) { DrawHere(); }

// Where the place moves from frame to frame, the shape is drawn where it
// stands, blended but not sorted.
void ShapeNode::DrawBlendedHere() {
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawHere();
  glPopAttrib();
}

void ShapeNode::DrawHere() {
  geometry->appearance = hasAppearance ? appearance : nullptr;
  geometry->hasAppearance = hasAppearance;
  ApplyLighting(Lit());
  DrawOrCall(*geometry);
}

}  // namespace zov
