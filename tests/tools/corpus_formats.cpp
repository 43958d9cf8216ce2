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
      // A Sphere draws 512 triangles, a Cylinder 32 sides and two caps, a
      // Cone 32 sides and its base, a Cube six faces.
      {"castle-vrml1-kings_head.wrl", 32 + 4 * 512},          // a cylinder's sides and four spheres
      {"castle-vrml1-simplest_sphere_1.wrl", 512},            // one sphere
      {"castle-vrml1-cones_gzip_compressed.wrl.gz", 34 + 1 + 33 + 2},  // gzip: cones and cylinders, some parts
      {"castle-vrml1-inlined_pixel_textures.wrl", 10 * 6 + 2 * 33 + 2 * 34 + 512},
      {"castle-vrml1-raytracer_spot_on_square.wrl", 6},       // one cube
      {"castle-engine/lights_materials/vrml_1/castle-vrml1-materials.wrl", 1747},
  };
  ForEachCorpusStats(models, [](const auto& model, const RenderRun& run) {
    EXPECT_EQ(DrawnCount(run.out, "faces"), model.faces);
  });
}

}  // namespace
}  // namespace zov
