/*
 * Turns zov-render's argv into a RenderSettings. ParseCommandLine drives getopt_long over kOptions
 * and hands each option code and its value to ApplyOption. ApplyOption parses numbers with
 * ParseInt or ParseFloat and writes either into the settings or into an error text. The remaining
 * arguments become inputs, and the --thumbnail form is finished by TakeThumbnailArguments. Parsing
 * stops at the first bad option, leaving earlier options applied.
 */
#include "zov-render/CommandLine.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace zov {

namespace {

// Codes from 1000 on cannot clash with the character codes returned for short options, so
// long-only options share one switch with -o, -s, -r, -z and -h.
enum LongOnly {
  kNoLighting = 1000,
  kWireframe,
  kCulling,
  kFlat,
  kNoFog,
  kNoAxes,
  kFrames,
  kStats,
  kFit,
  kViewpoint,
  kThumbnail,
  kTime,
  kLog,
};

// With a null flag, getopt_long returns each entry's last field; the all-zero entry ends the
// table, as getopt_long requires.
const option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"size", required_argument, nullptr, 's'},
    {"rotate", required_argument, nullptr, 'r'},
    {"zoom", required_argument, nullptr, 'z'},
    {"no-lighting", no_argument, nullptr, kNoLighting},
    {"wireframe", no_argument, nullptr, kWireframe},
    {"culling", no_argument, nullptr, kCulling},
    {"flat", no_argument, nullptr, kFlat},
    {"no-fog", no_argument, nullptr, kNoFog},
    {"no-axes", no_argument, nullptr, kNoAxes},
    {"frames", required_argument, nullptr, kFrames},
    {"stats", no_argument, nullptr, kStats},
    {"fit", no_argument, nullptr, kFit},
    {"viewpoint", required_argument, nullptr, kViewpoint},
    {"thumbnail", required_argument, nullptr, kThumbnail},
    {"time", required_argument, nullptr, kTime},
    {"log", no_argument, nullptr, kLog},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

// The whole text must be a finite float: strtof's range errno, trailing characters such as "1.5x",
// inf and nan are refused, and value is written only on success.
bool ParseFloat(const std::string& text, float& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// The same full-text check in base 10, with low and high inclusive; the long is checked before the
// narrowing cast, so "9999999999" fails on errno or on high instead of wrapping.
bool ParseInt(const std::string& text, int low, int high, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

// "W" for a square image or "WxH".
bool ParseSize(const std::string& text, RenderSettings& settings) {
  // Splits at the first 'x': "640" gives 640x640 and "640x480" gives 640 by 480, while "x480",
  // "640x" and "640x480x2" fail because a part is empty or keeps an 'x'.
  const auto cross = text.find('x');
  const std::string w = text.substr(0, cross);
  const std::string h = cross == std::string::npos ? w : text.substr(cross + 1);
  return ParseInt(w, 1, kMaxImageSide, settings.width) && ParseInt(h, 1, kMaxImageSide, settings.height);
}

// "X,Y" or "X,Y,Z" in degrees.
bool ParseAngles(const std::string& text, std::array<float, 3>& angles) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Collects the text between commas: "10,20,30" gives three parts, and "10," gives "10" and an
  // empty part that ParseFloat then refuses.
  for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  if (parts.size() < 2 || parts.size() > 3) return false;
  // parsed starts at zero, so with two parts the Z angle is 0; angles changes only when every part
  // parses.
  std::array<float, 3> parsed{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!ParseFloat(parts[i], parsed[i])) return false;
  }
  angles = parsed;
  return true;
}

// Each failing case sets error through the comma expression (error = ..., false), which runs only
// when the parse left of || failed and yields false; flag options always succeed.
bool ApplyOption(int code, const std::string& value, RenderSettings& s, std::string& error) {
  switch (code) {
    case 'o':
      s.output = value;
      return !value.empty() || (error = "--output needs a file or directory name", false);
    case 's':
      return ParseSize(value, s) || (error = "--size wants W or WxH, each from 1 to " +
                                             std::to_string(kMaxImageSide) + ": '" + value + "'",
                                     false);
    case 'r':
      return ParseAngles(value, s.angles) ||
             (error = "--rotate wants X,Y or X,Y,Z in degrees: '" + value + "'", false);
    case 'z':
      return ParseFloat(value, s.zoom) || (error = "--zoom wants a number: '" + value + "'", false);
    case kFrames:
      return ParseInt(value, 1, 1000000, s.frames) ||
             (error = "--frames wants a count from 1 to 1000000: '" + value + "'", false);
    case kTime:
      return (ParseFloat(value, s.time) && s.time >= 0.0f && s.time <= kMaxWorldTime) ||
             (error = "--time wants seconds from 0 to 3600: '" + value + "'", false);
    case kViewpoint:
      return ParseInt(value, 1, 1000000, s.viewpoint) ||
             (error = "--viewpoint wants the number of a Viewpoint, from 1: '" + value + "'", false);
    case kThumbnail:
      // The mode flag is set before the size is checked; the size goes into width only, and
      // TakeThumbnailArguments copies it to height once all options are read.
      s.thumbnail = true;
      return ParseInt(value, 1, kMaxImageSide, s.width) ||
             (error =
                  "--thumbnail wants a size from 1 to " + std::to_string(kMaxImageSide) + ": '" + value + "'",
              false);
    case kNoLighting:
      s.switches.lighting = false;
      return true;
    case kWireframe:
      s.switches.filled = false;
      return true;
    case kCulling:
      s.switches.culling = true;
      return true;
    case kFlat:
      s.switches.smoothShading = false;
      return true;
    case kNoFog:
      s.switches.fog = false;
      return true;
    case kNoAxes:
      s.switches.showAxes = false;
      return true;
    case kStats:
      s.stats = true;
      return true;
    case kFit:
      s.fit = true;
      return true;
    case kLog:
      s.log = true;
      return true;
    case 'h':
      s.help = true;
      return true;
    // Every code that kOptions and the short option string can yield has a case above; this path
    // leaves error untouched.
    default:
      return false;
  }
}

// For '?' optopt holds an unknown short option's character, so it is named alone; otherwise the
// argument at optind - 1 is quoted whole.
std::string UnknownOption(char** argv, int code) {
  if (code == ':') return std::string("option '") + argv[optind - 1] + "' needs a value";
  if (optopt != 0) return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
  return std::string("unknown option '") + argv[optind - 1] + "'";
}

// --thumbnail SIZE INPUT OUTPUT: a square image of SIZE pixels, framed from
// the start direction, without axes, written to OUTPUT whatever its name.
bool TakeThumbnailArguments(RenderSettings& s, std::string& error) {
  if (s.inputs.size() != 2) {
    error = "--thumbnail wants SIZE INPUT OUTPUT";
    return false;
  }
  s.output = s.inputs[1];
  s.inputs.pop_back();
  // Square image: height follows width, whichever of --size or --thumbnail set it last, and
  // framing and axes are forced as the mode requires.
  s.height = s.width;
  s.fit = true;
  s.switches.showAxes = false;
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, RenderSettings& settings, std::string& error) {
  optind = 0;  // a fresh scan, also when called more than once
  // Keeps getopt_long from printing its own messages; UnknownOption builds the error text instead.
  opterr = 0;
  int code = 0;
  // The leading ':' in the short option string makes a missing value return ':' rather than '?',
  // so the two errors can be told apart.
  while ((code = getopt_long(argc, argv, ":o:s:r:z:h", kOptions, nullptr)) != -1) {
    if (code == '?' || code == ':') {
      error = UnknownOption(argv, code);
      return false;
    }
    // optarg is null for options without a value, so they get an empty string.
    if (!ApplyOption(code, optarg != nullptr ? optarg : "", settings, error)) return false;
  }
  // getopt_long moves operands behind the options as it scans, so everything from optind on is an
  // input, even names given between options.
  for (int i = optind; i < argc; ++i) settings.inputs.emplace_back(argv[i]);
  // --help succeeds without any model file and skips the thumbnail operand check.
  if (settings.help) return true;
  if (settings.thumbnail) return TakeThumbnailArguments(settings, error);
  if (settings.inputs.empty()) {
    error = "no model file given";
    return false;
  }
  return true;
}

// Keep this text in step with kOptions and the RenderSettings defaults, such as the 400x400 image
// and time 0.
std::string UsageText() {
  return "Usage: zov-render [OPTION]... MODEL.wrl|DIRECTORY...\n"
         "   or: zov-render --thumbnail SIZE INPUT OUTPUT\n"
         "Renders VRML and X3D models to PNG images without a display, as the zov\n"
         "window shows them right after loading. A directory stands for its model\n"
         "files: *.wrl, *.vrml, *.x3dv and *.x3d, and the gzip-compressed *.wrz,\n"
         "*.x3dvz and *.x3dz files and those ending in .gz, in upper or lower case.\n"
         "\n"
         "  -o, --output PATH    the PNG file for one model (its directory must exist),\n"
         "                       unless PATH is a directory or ends in /; for several\n"
         "                       models the directory for the images, named after the\n"
         "                       models (default: .)\n"
         "  -s, --size W[xH]     image size in pixels (default: 400x400)\n"
         "  -r, --rotate X,Y[,Z] turn the view about X, Y and Z, in degrees\n"
         "  -z, --zoom D         bring the model D units nearer (negative: farther)\n"
         "      --fit            frame the whole model from the view direction, as the\n"
         "                       key f does in zov (before --zoom)\n"
         "      --viewpoint N    look from the model's N-th Viewpoint (1 is the\n"
         "                       first), as the key v does in zov\n"
         "      --thumbnail SIZE INPUT OUTPUT\n"
         "                       write a framed SIZE x SIZE image without axes of\n"
         "                       the model INPUT to the PNG file OUTPUT, for file\n"
         "                       managers\n"
         "      --time T         show the world T seconds after the load, reached in\n"
         "                       steps of 1/60 s from 0 (default: 0)\n"
         "      --no-lighting    switch lighting off\n"
         "      --wireframe      draw polygons as outlines\n"
         "      --culling        cull back faces\n"
         "      --flat           flat shading\n"
         "      --no-fog         switch fog off\n"
         "      --no-axes        hide the coordinate axes\n"
         "      --frames N       replay the display list N times, print ms per frame\n"
         "      --stats          print load time, nodes built, faces, polylines and\n"
         "                       points drawn, the bounding box, textures loaded,\n"
         "                       messages logged, routes, events and Scripts\n"
         "      --log            copy the messages written to log.zov to the standard\n"
         "                       error stream, one a line\n"
         "  -h, --help           show this help\n"
         "\n"
         "Loading messages go to the console and to log.zov (in the working directory),\n"
         "as in zov.\n"
         "Exit status: 0 when every image was written, 1 when a model could not be\n"
         "rendered, 2 on a usage error.\n";
}

}  // namespace zov
