// When the system refuses something part-way: memory running out during a
// load ends that load with one line and an empty scene, and the next model
// loads and draws, whichever thread reads it; a reader thread the system
// refuses leaves the reading to the caller; a driver without display list
// names draws every frame directly and shows the same picture.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "common/ChildProcess.h"
#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "offscreen/OffscreenContext.h"
#include "reader/BackgroundLoad.h"
#include "reader/Model.h"
#include "scene/DrawProgram.h"

namespace zov {
namespace {

// A face set of `quads` quads in one row: large enough that preparing it
// takes far more memory than its text.
std::string LargeFaceSet(int quads) {
  std::string points, faces;
  points.reserve(static_cast<std::size_t>(quads) * 24);
  faces.reserve(static_cast<std::size_t>(quads) * 32);
  for (int i = 0; i <= quads; ++i) points += std::to_string(i) + " 0 0, " + std::to_string(i) + " 1 0, ";
  for (int i = 0; i < quads; ++i) {
    const int a = 2 * i;
    faces += std::to_string(a) + " " + std::to_string(a + 2) + " " + std::to_string(a + 3) + " " +
             std::to_string(a + 1) + " -1 ";
  }
  return "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ " + points +
         "] } coordIndex [ " + faces + "] } }\n";
}

const char* const kGreenBox =
    "#VRML V2.0 utf8\n"
    "Shape { appearance Appearance { material Material { diffuseColor 0 1 0 } }\n"
    "  geometry Box { size 4 4 0.1 } }\n";

using FailurePathsTest = TempDirTest;

// A model read on the calling thread, or on a thread of its own as the
// window reads it (null when memory ran out before the model was made).
using LoadWay = std::unique_ptr<Model> (*)(const std::string&);

std::unique_ptr<Model> LoadHere(const std::string& path) { return std::make_unique<Model>(path); }

std::unique_ptr<Model> LoadOnItsOwnThread(const std::string& path) { return BackgroundLoad(path).TakeModel(); }

// Limits the process's address space to what it uses now and `headroom`
// bytes more, the free memory at the heap's top given back first.
bool LimitAddressSpace(unsigned long headroom) {
  malloc_trim(0);  // the heap's free reserve would otherwise serve the model
  const long pages = std::stol(ReadFile("/proc/self/statm"));  // address space in use
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * 4096 + headroom;
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

bool DrawsGreenInTheCentre(Model& model) {
  const std::vector<unsigned char> pixels = RenderPixels([&] { model.Draw(); });
  const std::size_t centre = (200 * 400 + 200) * 3;
  return pixels[centre] < 50 && pixels[centre + 1] > 200 && pixels[centre + 2] < 50;
}

TEST_F(FailurePathsTest, MemoryRunningOutEndsTheLoadAndTheNextModelDraws) {
  if (!kMeasuredRun) GTEST_SKIP() << "the sanitizers' own memory makes an address space limit meaningless";
  WriteFile("gross.wrl", LargeFaceSet(1000000));
  WriteFile("gruen.wrl", kGreenBox);
  for (const LoadWay load : {LoadHere, LoadOnItsOwnThread}) {
    const ChildOutcome outcome = RunInChildProcess(
        [load] {
          if (!EnsureOffscreenContext()) return 2;
          // Room for what runs now and a little more: the large model cannot
          // be prepared within it.
          if (!LimitAddressSpace(300ul << 20)) return 3;
          {
            std::unique_ptr<Model> big = load("gross.wrl");
            if (big && (!big->Roots().empty() || big->NodeCount() != 0)) return 4;
            if (big) big->Draw();
          }
          std::unique_ptr<Model> next = load("gruen.wrl");
          return next && DrawsGreenInTheCentre(*next) ? 0 : 5;
        },
        120);
    EXPECT_EQ(outcome.exitStatus, 0) << (load == LoadHere ? "here" : "on its own thread");
    const std::string log = LogText();
    EXPECT_NE(log.find("Nicht genug Speicher: Modell 'gross.wrl' nicht geladen."), std::string::npos) << log;
  }
}

// A thread the system refuses (no room for its stack) leaves the reading to
// the calling thread: the model is there once the load is made.
TEST_F(FailurePathsTest, ARefusedReaderThreadReadsTheModelHere) {
  if (!kMeasuredRun) GTEST_SKIP() << "the sanitizers' own memory makes an address space limit meaningless";
  WriteFile("gruen.wrl", kGreenBox);
  const ChildOutcome outcome = RunInChildProcess(
      [] {
        if (!EnsureOffscreenContext()) return 2;
        if (!LimitAddressSpace(6ul << 20)) return 3;  // less than a thread's stack
        BackgroundLoad load("gruen.wrl");
        if (!load.Done()) return 4;
        std::unique_ptr<Model> model = load.TakeModel();
        return model && DrawsGreenInTheCentre(*model) ? 0 : 5;
      },
      60);
  EXPECT_EQ(outcome.exitStatus, 0);
}

// The same model drawn with display lists and without: glGenLists giving 0
// (a driver out of names) draws each frame directly, twice the same.
TEST_F(FailurePathsTest, WithoutDisplayListsEveryFrameIsDrawnDirectly) {
  ASSERT_TRUE(EnsureOffscreenContext());
  WriteFile("m.wrl",
            "#VRML V2.0 utf8\n"
            "DEF T Transform { translation -0.5 0 0 children Shape { geometry Box { size 0.4 0.4 0.4 } } }\n"
            "Transform { translation 0.5 0 0 children USE T }\n" +
                LargeFaceSet(600).substr(16));
  const auto draw = [](bool listsFail) {
    DrawProgram::FailListsForTesting(listsFail);
    Model model("m.wrl");
    const std::vector<unsigned char> first = RenderPixels([&] {
      glScalef(0.002f, 0.5f, 1.0f);
      model.Draw();
    });
    const std::vector<unsigned char> second = RenderPixels([&] {
      glScalef(0.002f, 0.5f, 1.0f);
      model.Draw();
    });
    EXPECT_EQ(model.IsCompiled(), !listsFail);
    EXPECT_EQ(first, second);
    DrawProgram::FailListsForTesting(false);
    return first;
  };
  const std::vector<unsigned char> withLists = draw(false);
  EXPECT_EQ(draw(true), withLists);
}

}  // namespace
}  // namespace zov
