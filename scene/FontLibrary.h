// Fonts for Text: found through fontconfig, read with FreeType, and each
// glyph's outline turned into triangles once (scene/GlyphShape.h).
//
// The families SERIF, SANS and TYPEWRITER are DejaVu Serif, DejaVu Sans and
// DejaVu Sans Mono (Debian's fonts-dejavu-core), or whatever fontconfig
// offers for serif, sans-serif and monospace; another family name is used
// when fontconfig has a font of that very family. The library lives as long
// as the process; fonts and glyphs once made are kept for later models.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene/GlyphShape.h"

namespace zov {

// One font file's face with the glyphs made from it so far.
class FontFace {
 public:
  virtual ~FontFace() = default;
  // The glyph of a character (the font's missing-glyph shape when it has
  // none), in units of the em.
  virtual const GlyphShape& Glyph(char32_t code) = 0;
  // Above and below the baseline (the latter negative), in ems.
  virtual float Ascent() const = 0;
  virtual float Descent() const = 0;
};

// The face for the first family of `families` fontconfig knows, in the
// given style (PLAIN, BOLD, ITALIC, BOLDITALIC). Unknown families are named
// in the log and SERIF is taken instead. Null, with a log line, when no
// font can be had at all.
FontFace* FindFontFace(const std::vector<std::string>& families, const std::string& style);

}  // namespace zov
