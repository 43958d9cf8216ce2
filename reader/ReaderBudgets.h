// Every limit the reader keeps against hostile input, in one place.
//
// None of them is a capacity that a real model reaches: content is never
// dropped because a list or a group is long. They bound what a small file
// can make the reader do (recursion, expansion). Each budget logs one German
// line per model when it acts; the line is given next to it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zov {

// Grouping nodes (Group, Transform, and any the node table marks as
// nesting) inside each other. Deeper ones are passed over like unknown
// nodes; the Shapes inside them still attach to the deepest group read.
// A USE that would bring its levels deeper is refused as well.
// "Verschachtelung tiefer als 200 Ebenen: tiefere Gruppen uebersprungen."
constexpr int kMaxGroupingDepth = 200;

// Bodies of any kind open at once (grouping nodes, Shapes, appearances,
// geometry, vertex data), so every recursive reader is bounded: the grouping
// depth plus the fixed chain below a Shape, with room to spare. Beyond it a
// node is passed over.
// "Verschachtelung tiefer als 216 Knoten: Knoten uebersprungen."
constexpr int kMaxOpenNodes = kMaxGroupingDepth + 16;

// Bytes a gzip-compressed model may expand to. Expanding stops there and the
// model stays empty.
// "Datei '<path>' entpackt groesser als 2048 MB. Abbruch."
constexpr std::uint64_t kMaxExpandedBytes = std::uint64_t{2} << 30;

// Inline nodes inside files read through Inline nodes. Deeper files are not
// read.
// "Inline: Verschachtelung tiefer als 32 Dateien: '...' nicht gelesen."
constexpr int kMaxInlineDepth = 32;

// Files one model reads through Inline and EXTERNPROTO, each counted once
// however often it is named (a file named again shares what was read), and
// their text in all: enough for assemblies of many thousand parts. Further
// files are not read.
// "Eingebundene Dateien: mehr als 20000 Dateien oder 2048 MB Text: weitere nicht gelesen."
constexpr int kMaxIncludedFiles = 20000;
constexpr std::uint64_t kMaxIncludedBytes = std::uint64_t{2} << 30;

// PROTO instances made inside the bodies of PROTO instances (instances in
// an instance's field values are read where they stand and do not count).
// Deeper instances are not made.
// "PROTO: Verschachtelung tiefer als 32 Instanzen: '...' nicht erzeugt."
constexpr int kMaxProtoDepth = 32;

// PROTO instances one model makes, in all. Further instances are not made.
// "PROTO: mehr als 100000 Instanzen: weitere nicht erzeugt."
constexpr long kMaxProtoInstances = 100000;

// Words (tokens) of the bodies of all PROTO instances of one model with
// their field values put in, and of the default node values they read
// again. Each instance asks before its text is made; past it, further
// instances are not made.
// "PROTO: Erweiterung groesser als 20000000 Woerter: weitere Instanzen nicht erzeugt."
constexpr long kMaxProtoWords = 20000000;

// Files read for EXTERNPROTO definitions inside each other.
// "EXTERNPROTO: Verschachtelung tiefer als 16 Dateien: '...' nicht gelesen."
constexpr int kMaxExternProtoDepth = 16;

// Shapes, nodes and triangles the first frame draws again through USE (or a
// file included again), each USE counted as often as it is drawn (a USE
// inside a group that is itself used twice counts twice). What the file
// writes out is always drawn and does not count here, so a large real mesh
// never makes a small USE fail. Nodes count the grouping nodes too, so
// sharing of empty groups that doubles at each level (a walk over it would
// never end) is bounded as well. Past any of them, further USEs are refused.
// Switch and LOD count every child, though they draw one: an upper bound.
// The sizes keep a first frame on a software renderer within seconds (about
// 4.5 us per drawn shape and 0.3 us per triangle on llvmpipe).
// "USE: mehr als 1000000 gezeichnete Shapes, 4000000 Knoten oder 20000000 Dreiecke: weitere USE nicht
// gezeichnet."
constexpr std::uint64_t kMaxDrawnShapes = 1000000;
constexpr std::uint64_t kMaxDrawnNodes = 4000000;
constexpr std::uint64_t kMaxDrawnTriangles = 20000000;

// Bytes of VRML text Scripts may turn into nodes of one model
// (createVrmlFromString); further texts make no nodes.
// "Script: mehr als 16 MB VRML-Text erzeugt: weiterer nicht gelesen."
constexpr std::size_t kMaxScriptVrmlBytes = std::size_t{16} << 20;

// Bytes of a Script's local .js file that are read; the rest is left out
// (a real script is a few kilobytes).
constexpr std::size_t kMaxScriptSourceBytes = std::size_t{4} << 20;

// Triangles of generated geometry the model holds: what an Extrusion, a
// PROTO instance or a face set drawn again in another Shape makes from a few
// words, held in meshes and display lists at about 300 bytes each. A
// primitive's triangle counts a quarter (display list only, about 80 bytes).
// The allowance grows by kGeneratedTrianglesPerKilobyte with every kilobyte
// of text read, so a large file of many small parts keeps them all, while a
// small file stays within about 300 MB. Geometry past it is not drawn.
// "Geometrie: mehr als 625000 erzeugte Dreiecke (dazu 250 je KB Text): weitere Primitive, Extrusionen,
// PROTO-Instanzen und wiederverwendete Geometrie nicht gezeichnet."
constexpr std::uint64_t kMaxGeneratedTriangles = 625000;
constexpr std::uint64_t kGeneratedTrianglesPerKilobyte = 250;

// Strings one Text node sets; further strings are left out.
// "Text: mehr als 10000 Zeilen: weitere nicht gezeichnet."
constexpr std::size_t kMaxTextStrings = 10000;

// Glyphs all Text nodes of one model set, in all (each glyph becomes some
// dozens of triangles). Further glyphs are left out.
// "Text: mehr als 20000 Zeichen: weitere nicht gezeichnet."
constexpr std::size_t kMaxTextGlyphs = 20000;

// Nodes of a VRML 1.0 file traversed once more because a USE draws them
// again (a USE draws its node under the state where it stands, so the node
// is read again there unless an earlier traversal under the same state can
// be placed once more). Past it, further traversals are passed over.
// "VRML 1.0: USE zeichnet mehr als 1000000 Knoten erneut: weitere nicht gezeichnet."
constexpr std::uint64_t kMaxVrml1Repeats = 1000000;

}  // namespace zov
