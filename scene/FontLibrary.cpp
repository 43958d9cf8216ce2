// Contents: fontconfig lookup of a family and style; the FreeType face and
// its glyph cache; outlines flattened into contours.
#include "scene/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <strings.h>

#include "support/MessageLog.h"

namespace zov {

namespace {

// Straight pieces a curve of one em in length is flattened into; shorter
// curves get fewer, every curve at least two.
constexpr double kPiecesPerEm = 32.0;
// Caps the pieces per curve: with the rate above, a control polygon of 0.25 em gives ceil(8) = 8
// pieces, one of 1 em would give 32 and is held to 16.
constexpr int kMaxPieces = 16;

// Maps a VRML generic family name to two fontconfig queries: a named family that must match
// exactly, then an alias whose match may be any family.
struct GenericFamily {
  const char* vrmlName;
  const char* preferred;  // Debian's fonts-dejavu-core
  const char* generic;    // fontconfig's alias
};
constexpr GenericFamily kGenericFamilies[] = {
    {"SERIF", "DejaVu Serif", "serif"},
    {"SANS", "DejaVu Sans", "sans-serif"},
    {"TYPEWRITER", "DejaVu Sans Mono", "monospace"},
};

// Collects an outline's contours as FreeType walks it, in ems.
struct OutlineWalk {
  // Each contour is a flat list of x, y pairs in ems; MoveTo starts a new one, so To always has a
  // contour to append to.
  std::vector<std::vector<double>> contours;
  // Scaled coordinates go into the contours while x and y keep font units, because the curve
  // callbacks receive their control points in font units.
  double scale = 1.0;  // ems per font unit
  double x = 0.0, y = 0.0;

  void To(double toX, double toY) {
    contours.back().push_back(toX * scale);
    contours.back().push_back(toY * scale);
    x = toX;
    y = toY;
  }
  // The length passed in is that of the control polygon, which is never shorter than the curve
  // itself; it is converted to ems before the rate is applied and then clamped to between 2 and
  // kMaxPieces.
  int Pieces(double length) const {
    return std::clamp(static_cast<int>(std::ceil(length * scale * kPiecesPerEm)), 2, kMaxPieces);
  }
};

double Span(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

int MoveTo(const FT_Vector* to, void* user) {
  auto* walk = static_cast<OutlineWalk*>(user);
  walk->contours.emplace_back();
  walk->To(to->x, to->y);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  static_cast<OutlineWalk*>(user)->To(to->x, to->y);
  return 0;
}

// Samples the quadratic Bezier from t = 1/pieces up to t = 1; the start point is already in the
// contour, and t = 1 lands exactly on the end point.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* walk = static_cast<OutlineWalk*>(user);
  const double x0 = walk->x, y0 = walk->y;
  const int pieces = walk->Pieces(Span(x0, y0, control->x, control->y) + Span(control->x, control->y, to->x, to->y));
  for (int i = 1; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces, u = 1.0 - t;
    walk->To(u * u * x0 + 2 * u * t * control->x + t * t * to->x, u * u * y0 + 2 * u * t * control->y + t * t * to->y);
  }
  return 0;
}

// The same sampling for a cubic, using the Bernstein weights of degree three.
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* walk = static_cast<OutlineWalk*>(user);
  const double x0 = walk->x, y0 = walk->y;
  const int pieces = walk->Pieces(Span(x0, y0, c1->x, c1->y) + Span(c1->x, c1->y, c2->x, c2->y) +
                                  Span(c2->x, c2->y, to->x, to->y));
  for (int i = 1; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces, u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    walk->To(a * x0 + b * c1->x + c * c2->x + d * to->x, a * y0 + b * c1->y + c * c2->y + d * to->y);
  }
  return 0;
}

class FreeTypeFace : public FontFace {
 public:
  FreeTypeFace(FT_Face opened) : face(opened) {}
  ~FreeTypeFace() override { FT_Done_Face(face); }

  // The cache is keyed by glyph index, so characters that map to the same index (every unmapped
  // one maps to 0) share a single shape; a glyph that fails to load stays cached in its default
  // state.
  const GlyphShape& Glyph(char32_t code) override {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    auto found = glyphs.find(index);
    if (found != glyphs.end()) return found->second;
    // The entry is inserted before it is built; unordered_map nodes do not move on rehash, so the
    // returned reference remains valid.
    GlyphShape& shape = glyphs[index];
    Make(index, shape);
    return shape;
  }
  float Ascent() const override { return static_cast<float>(face->ascender) / UnitsPerEm(); }
  float Descent() const override { return static_cast<float>(face->descender) / UnitsPerEm(); }

 private:
  // Falls back to 1000 units when the face reports none, which avoids dividing by zero.
  float UnitsPerEm() const { return face->units_per_EM > 0 ? face->units_per_EM : 1000.0f; }

  void Make(FT_UInt index, GlyphShape& shape) {
    // Loading unscaled and unhinted yields the outline and advance in font units, and these are
    // divided by UnitsPerEm to give ems.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return;
    const FT_GlyphSlot slot = face->glyph;
    shape.advance = static_cast<float>(slot->advance.x) / UnitsPerEm();
    // A glyph without an outline keeps its advance but gets no contours.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    OutlineWalk walk;
    walk.scale = 1.0 / UnitsPerEm();
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    if (FT_Outline_Decompose(&slot->outline, &funcs, &walk) != 0) return;
    // The even-odd flag tells FillGlyph which fill rule the font's contours follow.
    FillGlyph(walk.contours, (slot->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0, shape);
  }

  FT_Face face;
  std::unordered_map<FT_UInt, GlyphShape> glyphs;
};

class Library {
 public:
  Library() {
    // ready is set only when FreeType and fontconfig both initialise; FindFontFace looks nothing
    // up otherwise.
    ready = FT_Init_FreeType(&library) == 0 && FcInit() == FcTrue;
  }
  // FreeType is left to the process's end, like the faces made from it.

  // The font file fontconfig matches for a family name and style; empty
  // when the match is of another family (`exactFamily`) or there is none.
  std::pair<std::string, int> Match(const std::string& family, const std::string& style, bool exactFamily) {
    std::pair<std::string, int> file{"", 0};
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return file;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    const bool bold = style == "BOLD" || style == "BOLDITALIC";
    const bool italic = style == "ITALIC" || style == "BOLDITALIC";
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // fontconfig requires both substitution steps before FcFontMatch so that config aliases and
    // defaults fill the pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return file;
    FcChar8* path = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    const bool sameFamily = FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                            strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0;
    // The path and family strings belong to match, so the path is copied into the returned string
    // before match is destroyed; FC_INDEX stays 0 when absent.
    if ((sameFamily || !exactFamily) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      file = {reinterpret_cast<const char*>(path), index};
    }
    FcPatternDestroy(match);
    return file;
  }

  // A failed open is cached as a null entry, so a broken file is not tried again and keeps
  // returning null.
  FontFace* Open(const std::pair<std::string, int>& file) {
    if (file.first.empty()) return nullptr;
    auto found = faces.find(file);
    if (found != faces.end()) return found->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.first.c_str(), file.second, &face) != 0) {
      faces[file] = nullptr;
      return nullptr;
    }
    auto& made = faces[file];
    made = std::make_unique<FreeTypeFace>(face);
    return made.get();
  }

  // A generic family: DejaVu first, then fontconfig's alias.
  FontFace* Generic(const GenericFamily& generic, const std::string& style) {
    // The DejaVu family has to match exactly; the alias query then accepts whatever family
    // fontconfig resolves it to.
    if (FontFace* face = Open(Match(generic.preferred, style, true))) return face;
    return Open(Match(generic.generic, style, false));
  }

  bool ready = false;

 private:
  FT_Library library = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<FreeTypeFace>> faces;
};

// Built on first use as a function-local static.
Library& TheLibrary() {
  static Library library;
  return library;
}

// Names are compared case-sensitively against the VRML names.
const GenericFamily* GenericNamed(const std::string& name) {
  for (const GenericFamily& generic : kGenericFamilies) {
    if (name == generic.vrmlName) return &generic;
  }
  return nullptr;
}

}  // namespace

// Tries the families in order: a generic name whose lookup fails moves on silently, while an
// unknown named family logs a line before moving on; after the list, the first generic family is
// the last resort.
FontFace* FindFontFace(const std::vector<std::string>& families, const std::string& style) {
  Library& library = TheLibrary();
  if (library.ready) {
    for (const std::string& family : families) {
      if (const GenericFamily* generic = GenericNamed(family)) {
        if (FontFace* face = library.Generic(*generic, style)) return face;
        continue;
      }
      if (FontFace* face = library.Open(library.Match(family, style, true))) return face;
      FormatMessage("Text: Schriftfamilie '%s' unbekannt, SERIF genommen.", family.c_str());
      LogLine();
    }
    // kGenericFamilies[0] is the SERIF entry.
    if (FontFace* face = library.Generic(kGenericFamilies[0], style)) return face;
  }
  // Reached when no face was found or the libraries never became ready.
  LogLine("Text: keine Schrift gefunden, Text wird nicht gezeichnet.");
  return nullptr;
}

}  // namespace zov
