// Texture files whose headers claim far more than they hold: each model
// loads and draws within bounded memory, and the next model draws
// correctly. Each case runs in a child process, so its peak memory
// (getrusage) is its own.
#include <GL/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "common/TestSupport.h"
#include "offscreen/OffscreenContext.h"
#include "reader/Model.h"

namespace zov {
namespace {

using HostileTexturesTest = TempDirTest;

constexpr long kPeakLimitKb = 300 * 1024;

// A quad over the whole viewport (identity matrices) textured with `url`.
std::string TexturedQuad(const std::string& url, float z) {
  const std::string depth = std::to_string(z);
  return "Shape { appearance Appearance { texture ImageTexture { url \"" + url +
         "\" } }\n"
         "  geometry IndexedFaceSet { coord Coordinate { point [ -1 -1 " +
         depth + ", 1 -1 " + depth + ", 1 1 " + depth + ", -1 1 " + depth +
         " ] }\n"
         "    coordIndex [ 0 1 2 3 -1 ] texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] }\n"
         "    texCoordIndex [ 0 1 2 3 -1 ] solid FALSE } }\n";
}

void WriteModel(const std::string& path, const std::vector<std::string>& textures) {
  std::string text = "#VRML V2.0 utf8\nGroup { children [\n";
  for (const std::string& url : textures) text += TexturedQuad(url, 0);
  WriteFile(path, text + "] }\n");
}

std::array<int, 3> CentrePixel() {
  std::array<GLubyte, 4> rgba{};
  glReadPixels(200, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return {rgba[0], rgba[1], rgba[2]};
}

void DrawModel(const std::string& path) {
  glViewport(0, 0, 400, 400);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Model model(path);
  model.Draw();
  glFinish();
}

// The child: loads and draws the hostile model, then a plain model with a
// green texture, which must show green. Exit status 0 when it does; its
// peak memory in kilobytes goes through the pipe.
[[noreturn]] void RunChild(const std::string& hostileModel, int pipeOut) {
  int status = 1;
  if (EnsureOffscreenContext()) {
    DrawModel(hostileModel);
    DrawModel("plain.wrl");
    const std::array<int, 3> pixel = CentrePixel();
    status = pixel == std::array<int, 3>{0, 255, 0} ? 0 : 3;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long peak = usage.ru_maxrss;
  (void)!write(pipeOut, &peak, sizeof peak);
  _exit(status);
}

struct ChildResult {
  int exitStatus = -1;
  long peakKb = -1;
};

ChildResult RunInChild(const std::string& hostileModel) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    RunChild(hostileModel, fds[1]);
  }
  close(fds[1]);
  ChildResult result;
  if (read(fds[0], &result.peakKb, sizeof result.peakKb) != sizeof result.peakKb) result.peakKb = -1;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string Fixture(const char* name) { return ReadFile(FixturePath(std::string("textures/") + name)); }

TEST_F(HostileTexturesTest, HugeClaimsLoadInBoundedMemoryAndTheNextModelDrawsCorrectly) {
  std::string green = "P6\n2 2\n255\n";
  for (int i = 0; i < 4; ++i) green += std::string("\x00\xff\x00", 3);
  WriteFile("green.ppm", green);
  WriteModel("plain.wrl", {"green.ppm"});
  WriteFile("claims-65535.ppm", "P6\n65535 65535\n255\nabc");
  WriteFile("claims-99999.ppm", "P3\n99999 99999\n255\n1 2 3");
  WriteFile("claims-65500-baseline.jpg", Fixture("claims-65500-baseline.jpg"));
  WriteFile("claims-65500-progressive.jpg", Fixture("claims-65500-progressive.jpg"));
  WriteFile("claims-65535.png", Fixture("claims-65535.png"));
  WriteFile("claims-huge-chunk.png", Fixture("claims-huge-chunk.png"));
  WriteFile("claims-23048x18532-arithmetic.jpg", Fixture("claims-23048x18532-arithmetic.jpg"));
  // Thirty small files, each claiming 8192 x 8192, PPM and JPEG by turns.
  std::vector<std::string> thirty;
  for (int i = 0; i < 30; ++i) {
    const std::string name = "claims-8192-" + std::to_string(i) + (i % 2 ? ".jpg" : ".ppm");
    WriteFile(name, i % 2 ? Fixture("claims-8192.jpg") : "P6\n8192 8192\n255\n" + std::string(1024, '\x40'));
    thirty.push_back(name);
  }
  WriteModel("thirty.wrl", thirty);
  const std::vector<std::vector<std::string>> cases = {
      {"claims-65535.ppm"},
      {"claims-99999.ppm"},
      {"claims-65500-baseline.jpg"},
      {"claims-65500-progressive.jpg"},
      {"claims-65535.png"},
      {"claims-huge-chunk.png"},
      {"claims-23048x18532-arithmetic.jpg"},
      thirty,
  };
  for (const std::vector<std::string>& textures : cases) {
    const std::string name = textures.size() == 1 ? textures[0] : "thirty textures of 8192 x 8192";
    WriteModel("hostile.wrl", textures);
    const ChildResult result = RunInChild("hostile.wrl");
    EXPECT_EQ(result.exitStatus, 0) << name;
    EXPECT_GT(result.peakKb, 0) << name;
    EXPECT_LT(result.peakKb, kPeakLimitKb) << name;
    std::printf("%s: peak %ld MB\n", name.c_str(), result.peakKb / 1024);
  }
}

}  // namespace
}  // namespace zov
