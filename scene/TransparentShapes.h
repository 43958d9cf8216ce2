// Shapes that let light through (a material's transparency, a texture's
// alpha) are drawn after all opaque ones, back to front, blended and without
// writing depth, whatever their order in the file.
//
// While a model's frame is compiled, such a shape is not drawn where it
// stands: its place (the model-view matrix relative to the model's root) and
// the lights that light it there are noted. After the opaque part of every
// frame the places are sorted by the depth of their centres in the view of
// that frame and drawn: the lights set, the place's matrix multiplied on,
// and the shape's own program replayed (compiled the first time, once per
// shape however often it is placed). Sorting is per frame; nothing is
// compiled again.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "scene/DrawProgram.h"
#include "scene/SceneLights.h"

namespace zov {

class ShapeNode;

class TransparentShapes {
 public:
  // Until End, shapes that let light through and are drawn into `frame`
  // report here. Those drawn into other programs (the children of a node
  // events move, compiled with it) are drawn in place, blended.
  void Begin(const DrawProgram& frame);
  void End();
  static TransparentShapes* Recording();
  bool TakesPlacesOf(const DrawProgram* program) const { return program == frame; }
  // Forgets the places and the shapes' programs (the frame is compiled anew).
  void Clear();

  // Notes the shape at the current place, lit by what lights it there.
  void Add(ShapeNode& shape);
  std::size_t PlaceCount() const { return places.size(); }

  // Draws every place, farthest first, with the root's model-view matrix
  // current. `lights` (may be null) sets the lights of each.
  void Draw(SceneLights* lights);

 private:
  struct Place {
    ShapeNode* shape = nullptr;
    float matrix[16] = {};
    std::array<double, 3> centre{};  // in root coordinates
    SceneLights::LightSet lights;
    float depth = 0.0f;  // in the current frame's eye coordinates
  };
  void DrawShape(ShapeNode& shape);

  const DrawProgram* frame = nullptr;
  std::vector<Place> places;
  std::vector<Place*> order;
  std::unordered_map<const ShapeNode*, std::unique_ptr<DrawProgram>> programs;
};

}  // namespace zov
