// Hostile texts, prototypes and includes: each generated model loads and
// draws within 300 MB of peak memory with the OpenGL context (its time is
// printed; only a hang fails), says what it left out in one log line, and
// the next model draws right. Each case runs in a child process, so its
// time and peak memory are its own (common/ChildProcess).
#include <GL/gl.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <string>

#include "common/ChildProcess.h"
#include "common/TestSupport.h"
#include "offscreen/OffscreenContext.h"
#include "reader/Model.h"

namespace zov {
namespace {

constexpr long kPeakLimitKb = 300 * 1024;
// Far above what a case takes; only a case that hangs reaches it.
constexpr double kSecondsLimit = 120.0;

// A green quad over the whole viewport.
constexpr const char* kPlainModel =
    "#VRML V2.0 utf8\n"
    "Shape { appearance Appearance { material Material { diffuseColor 0 1 0 emissiveColor 0 1 0 } }\n"
    "  geometry IndexedFaceSet { coord Coordinate { point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0 ] }\n"
    "    coordIndex [ 0 1 2 3 -1 ] solid FALSE } }\n";

void DrawModel(const std::string& path) {
  glViewport(0, 0, 400, 400);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  Model model(path);
  model.Draw();
  glFinish();
}

// The child's work: loads and draws the hostile model, then the plain one,
// whose centre must be green (exit status 0).
int DrawHostileThenPlain(const std::string& hostileModel) {
  if (!EnsureOffscreenContext()) return 1;
  DrawModel(hostileModel);
  DrawModel("plain.wrl");
  std::array<GLubyte, 4> rgba{};
  glReadPixels(200, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba[0] == 0 && rgba[1] == 255 && rgba[2] == 0 ? 0 : 3;
}

class HostileTextsTest : public TempDirTest {
 protected:
  // Runs the model in a child and checks the goal; `logged` is a text the
  // log must hold exactly once ("" for none).
  void Check(const std::string& what, const std::string& model, const std::string& logged) {
    SCOPED_TRACE(what);
    ResetForNextCase();
    WriteFile("plain.wrl", kPlainModel);
    const ChildOutcome result = RunInChildProcess([&] { return DrawHostileThenPlain(model); }, kSecondsLimit);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_GT(result.peakKb, 0);
    if (kMeasuredRun) {
      EXPECT_LT(result.peakKb, kPeakLimitKb);
    }
    EXPECT_GE(result.wallSeconds, 0);
    EXPECT_LT(result.wallSeconds, kSecondsLimit);
    const std::string log = LogText();
    if (!logged.empty()) {
      const std::size_t at = log.find(logged);
      EXPECT_NE(at, std::string::npos) << log.substr(0, 2000);
      if (at != std::string::npos) {
        EXPECT_EQ(log.find(logged, at + 1), std::string::npos) << "logged twice";
      }
    }
    EXPECT_LT(log.size(), 64u * 1024) << "the log stays short";
    std::printf("%s\n", Describe(what, result).c_str());
  }
};

std::string Repeat(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string Numbers(int count) { return Repeat("0 ", count); }

TEST_F(HostileTextsTest, PrototypesAskTheirBudgetsBeforeTheyExpand) {
  const std::string header = "#VRML V2.0 utf8\n";
  // One value of 90,000 numbers used 250 times: 22.5 million words, refused
  // before the text is made; 200 times (18 million) is made.
  const auto wide = [&](int uses) {
    return header + "PROTO Breit [ field MFFloat h [ ] ] { Group { children [ " +
           Repeat("WorldInfo { info IS h } ", uses) + "] } }\nBreit { h [ " + Numbers(90000) + "] }\n";
  };
  WriteFile("refused.wrl", wide(250));
  Check("a 22.5 million word expansion", "refused.wrl", "PROTO: Erweiterung groesser als 20000000 Woerter");
  WriteFile("accepted.wrl", wide(200));
  Check("an 18 million word expansion", "accepted.wrl", "");

  // 10,000 fields, 300 instances each giving the last one.
  std::string fields;
  for (int i = 0; i < 10000; ++i) fields += "field SFFloat f" + std::to_string(i) + " 0\n";
  WriteFile("fields.wrl", header + "PROTO Viele [ " + fields + "] { Shape { geometry Box { } } }\n" +
                              Repeat("Viele { f9999 1 }\n", 300));
  Check("10,000 fields and 300 instances", "fields.wrl", "");

  // A body that makes itself 800 times, instantiated 800 times.
  WriteFile("self.wrl", header + "PROTO Selbst [ ] { Group { children [ " + Repeat("Selbst { } ", 800) +
                            "] } }\n" + Repeat("Selbst { }\n", 800));
  Check("800 self-instances in 800 instances", "self.wrl", "PROTO 'Selbst' erzeugt sich selbst");

  // 40,000 small Shapes made by instances.
  WriteFile("small.wrl", header +
                             "PROTO Klein [ field SFColor c 1 0 0 field SFVec3f s 0.01 0.01 0.01 ] {\n"
                             "  Shape { appearance Appearance { material Material { diffuseColor IS c } }\n"
                             "    geometry Box { size IS s } } }\n" +
                             Repeat("Klein { c 0 0 1 }\n", 40000));
  Check("40,000 small instances", "small.wrl", "");

  // More instances than the budget allows, each a single node.
  WriteFile("many.wrl", header + "PROTO Leer [ ] { WorldInfo { } }\n" + Repeat("Leer { }\n", 100005));
  Check("100,005 instances", "many.wrl", "PROTO: mehr als 100000 Instanzen: weitere nicht erzeugt.");
}

TEST_F(HostileTextsTest, IncludedFilesAreReadOncePerModel) {
  // Fifteen libraries, each declaring three prototypes of the next.
  const int files = 15;
  for (int i = 0; i < files; ++i) {
    std::string text = "#VRML V2.0 utf8\n";
    if (i + 1 < files) {
      const std::string next = "lib" + std::to_string(i + 1) + ".wrl";
      for (const char* name : {"A", "B", "C"})
        text += "EXTERNPROTO " + std::string(name) + " [ ] \"" + next + "#P\"\n";
    }
    text += "PROTO P [ ] { Shape { geometry Box { } } }\n";
    WriteFile("lib" + std::to_string(i) + ".wrl", text);
  }
  WriteFile("fan.wrl",
            "#VRML V2.0 utf8\nEXTERNPROTO A [ ] \"lib0.wrl#P\"\nEXTERNPROTO B [ ] \"lib0.wrl#P\"\n"
            "EXTERNPROTO C [ ] \"lib0.wrl#P\"\nA { } B { } C { }\n");
  Check("EXTERNPROTO fan-out over fifteen files", "fan.wrl", "");

  // One part inlined 500 times: read once.
  std::string part = "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ ";
  for (int i = 0; i < 20000; ++i) part += std::to_string(i % 100) + " " + std::to_string(i / 100) + " 0, ";
  part += "] } coordIndex [ 0 1 2 -1 ] } }\n";
  WriteFile("teil.wrl", part);
  WriteFile("oft.wrl", "#VRML V2.0 utf8\n" + Repeat("Transform { children Inline { url \"teil.wrl\" } }\n", 500));
  Check("one part inlined 500 times", "oft.wrl", "");
}

}  // namespace
}  // namespace zov
