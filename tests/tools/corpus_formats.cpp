// Real models in the other VRML-family encodings draw their faces:
// zov-render --stats counts what each draws.
#include "tools/RenderRunner.h"

namespace zov {
namespace {

using CorpusFormatsTest = TempDirTest;

TEST_F(CorpusFormatsTest, Vrml1FilesDrawTheirFaces) {
  const struct {
    const char* file;
    long faces;
  } models[] = {
      {"castle-vrml1-kings_head.wrl", 920},                   // cylinder and four spheres
      {"castle-vrml1-simplest_sphere_1.wrl", 225},            // one sphere
      {"castle-vrml1-cones_gzip_compressed.wrl.gz", 46},      // gzip: cones and cylinders
      {"castle-vrml1-inlined_pixel_textures.wrl", 6 * 6 + 335},
      {"castle-vrml1-raytracer_spot_on_square.wrl", 6},       // one cube
      {"castle-engine/lights_materials/vrml_1/castle-vrml1-materials.wrl", 814},
  };
  ForEachCorpusStats(models, [](const auto& model, const RenderRun& run) {
    EXPECT_EQ(DrawnCount(run.out, "faces"), model.faces);
  });
}

}  // namespace
}  // namespace zov
