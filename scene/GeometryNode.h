// The base of every geometry: holds the appearance its Shape hands it and
// applies it as the first step of drawing.
#pragma once

#include "scene/Node.h"

namespace zov {

class GeometryNode : public Node {
 public:
  void SetAppearance(Node* a) {
    appearance = a;
    hasAppearance = true;
  }

  // Draws the appearance (colour, texture matrix, texture) or, without one,
  // sets white, as a shape without appearance is unlit (the grey 0.8 in
  // old models). Nothing is restored afterwards.
  void ApplyAppearance();
  // Lines and points are never lit: they are drawn in their colours or the
  // material's emissive colour.
  virtual bool DrawnUnlit() const { return false; }
  // The last step of every geometry's drawing: texturing goes off, so a
  // shape drawn next shows no image it does not name itself.
  static void EndTexturing();
  // Around a geometry seen from both sides: the back faces get the colour
  // too and are lit with their normals turned round. Begin before the
  // appearance is drawn, so its colour reaches the back material as well.
  static void BeginTwoSidedLighting();
  static void EndTwoSidedLighting();
  // Whether the appearance drawn with the geometry names a texture, so that
  // texture coordinates are worth sending.
  bool MayBeTextured() const;
  // Whether drawing sends the geometry from buffer objects of its own while
  // a model's frame is compiled (scene/DrawProgram.h), so that no display
  // list may hold it.
  virtual bool DrawsFromBuffers() const { return false; }

  Node* appearance = nullptr;
  bool hasAppearance = false;
  // Drawn by the conventions of "#zov:OldGeometry" (set before the geometry
  // is built or prepared).
  bool oldGeometry = false;
};

// True for the type codes of the geometry classes.
bool IsGeometryType(NodeType type);

}  // namespace zov
