// How the shapes of the model being compiled are lit and coloured, set by
// the Model before it compiles its frame.
//
// `oldLook` keeps the drawing a model with the option comment
// "#zov:OldGeometry" was made for: a shape without Material is lit in grey,
// lines and points take the material's diffuse colour, solid FALSE changes
// nothing. Nodes drawn on their own, outside a model's frame, follow these
// rules too; a model sets its own before it compiles. `sceneLights` is set when the file has lights of its own: the
// ambient term then follows each material's ambientIntensity, as the file's
// lights expect; without them the colour drives ambient and diffuse alike,
// which is the look of zov's own light.
#pragma once

namespace zov {

struct LookRules {
  bool oldLook = true;
  bool sceneLights = false;
};

LookRules& CurrentLook();

// The material properties the current colour drives (glColorMaterial).
unsigned ColourMaterialMode();

}  // namespace zov
