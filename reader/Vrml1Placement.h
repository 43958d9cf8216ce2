// The transforms of VRML 1.0 as placements, and a placement as a Transform.
//
// VRML 1.0 transforms are state: each Translation, Rotation, Scale,
// Transform or MatrixTransform multiplies into the current matrix, which a
// Separator saves and restores. The reader keeps that matrix as a Placement
// and hands shapes to a Transform node whose fields make the same matrix.
#pragma once

#include "scene/Placement.h"
#include "scene/TransformNode.h"

namespace zov {

struct Vrml1Node;

// The placement `node` (a transform node of any kind) multiplies in; the
// identity for other nodes.
Placement Vrml1NodePlacement(const Vrml1Node& node);

// Sets translation, rotation, scale and scale orientation of `transform` so
// that it places its children as `placement` does: the linear part is split
// into rotation × (orientation · scale · orientation⁻¹) by its singular
// values, a mirroring matrix getting a negative scale. A projective part of
// a MatrixTransform has no such form and is left out.
void SetTransformFromPlacement(const Placement& placement, TransformNode& transform);

bool IsIdentity(const Placement& placement);

}  // namespace zov
