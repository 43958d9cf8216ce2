// The material properties beyond the current colour (emission, specular
// colour, shininess and, under the file's own lights, ambient) as OpenGL
// holds them while a model's frame is compiled.
//
// Most materials leave them at their defaults. Sending them anyway would put
// material changes between every two shapes of a display list, which keeps
// the driver from merging their draws; so they are sent only when they
// differ from what the list has set so far. Where that is not known (the
// start of a list compiled on its own, after a call of one) it is forgotten
// and the next surface is sent in any case.
#pragma once

#include <array>

namespace zov {

struct Surface {
  std::array<float, 4> emissive{0.0f, 0.0f, 0.0f, 1.0f};
  std::array<float, 4> specular{0.0f, 0.0f, 0.0f, 1.0f};
  std::array<float, 4> ambient{0.2f, 0.2f, 0.2f, 1.0f};  // sent only under the file's lights
  float shininess = 0.0f;                                // OpenGL's exponent, 0 to 128

  bool operator==(const Surface& other) const;
};

// Whether the next shape is lit. Lighting goes off before an unlit shape
// and back to what the menu says (scene/LightingSwitch.h) before a lit one;
// a run of unlit shapes changes nothing between them.
void ApplyLighting(bool lit);
// True while unlit shapes are being drawn.
bool UnlitNow();

// Sends the surface (front and back faces) unless OpenGL holds it already.
void ApplySurface(const Surface& surface);
// The defaults, as ResetDrawingState leaves them.
void ApplyDefaultSurface();
// What OpenGL holds is not known: the next surface (and whether lit) is
// sent in any case.
void ForgetSurface();
// The defaults are what OpenGL holds (ResetDrawingState has just set them).
void NoteDefaultSurface();

}  // namespace zov
