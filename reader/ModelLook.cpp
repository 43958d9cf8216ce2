// The parts of a model's frame that give it its look beyond the shapes: the
// drawing rules (scene/LookRules.h), the file's lights and zov's own light
// (scene/SceneLights.h), and the state they leave undone after each frame.
#include <GL/gl.h>

#include "reader/Model.h"
#include "scene/FramePlacement.h"
#include "scene/LightNodes.h"
#include "scene/LightingSwitch.h"
#include "scene/LookRules.h"
#include "scene/NavigationInfoNode.h"
#include "scene/NodePlacement.h"
#include "scene/SurfaceState.h"
#include "scene/runtime/World.h"

namespace zov {

namespace {

// The lights and the colour material the frame changes; restored after it,
// so the viewer's axes and the menu's switches find them as they were.
constexpr GLbitfield kLookAttributes = GL_LIGHTING_BIT | GL_ENABLE_BIT;

}  // namespace

// The first Background of the file counts, turned as the Transforms above
// it turn it.
void Model::FindBackground() {
  for (Node* node : registry) {
    if (node->type != kBackgroundType) continue;
    background = static_cast<BackgroundNode*>(node);
    // Every angle adds a ring of triangles: the bands are generated geometry.
    if (!account.Hold(background->TriangleCount(), HeldKind::kMesh)) background->KeepPlainSky();
    Placement placement;
    if (FindPlacement(roots, node, placement)) backgroundTurn = RotationOf(placement);
    return;
  }
}

void Model::DrawBackground(const float (&view)[16], float radius) {
  if (background != nullptr) background->DrawBackdrop(view, backgroundTurn, radius);
}

void Model::PrepareLook() {
  PrepareLightingSwitch();
  // The bound NavigationInfo switches zov's own light; before the world
  // starts, the file's first.
  const Node* navigation = world->Started() ? world->Bound(kNavigationInfoType) : nullptr;
  bool directional = false;
  bool pointLights = false;
  for (const Node* node : registry) {
    if (node->type == kNavigationInfoType && navigation == nullptr && !world->Started()) navigation = node;
    if (LightsItsGroup(*node)) {
      directional = true;
    } else if (node->type == kPointLightType || node->type == kSpotLightType) {
      pointLights = true;
    }
  }
  const bool headlight = navigation == nullptr || static_cast<const NavigationInfoNode*>(navigation)->headlight;
  lights.Prepare(roots, headlight, directional, pointLights);
  CurrentLook() = LookRules{oldGeometry, lights.HasFileLights()};
}

void Model::BeginLook() {
  NoteFrameRoot();
  later.Begin(frame);
  if (lights.Active()) {
    glPushAttrib(kLookAttributes);
    // Under the file's lights each material brings its own ambient term.
    if (CurrentLook().sceneLights) glColorMaterial(GL_FRONT, ColourMaterialMode());
  }
  if (CurrentLook().sceneLights) {
    ForgetSurface();
  } else {
    NoteDefaultSurface();
  }
  if (!lights.Active()) return;
  lights.Begin();
  lights.OpenScope(roots);
}

void Model::EndLook() {
  later.End();
  // The axes of the next frame are drawn with what the model leaves.
  ApplyLighting(true);
  ApplyDefaultSurface();
  if (!lights.Active()) return;
  lights.CloseScope();
  lights.End();
}

void Model::ForgetLook() { later.Clear(); }

void Model::FinishLook() {
  later.Draw(lights.Active() ? &lights : nullptr);
  if (lights.Active()) glPopAttrib();
}

}  // namespace zov
