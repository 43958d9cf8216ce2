// Texture and colour state between shapes and between models: every
// primitive ends with texturing off, and a model's drawing starts from the
// viewer's initial state whatever was drawn before.
#include <GL/gl.h>

#include <array>
#include <memory>

#include "common/TestSupport.h"
#include "scene/BoxNode.h"
#include "scene/ConeNode.h"
#include "scene/CylinderNode.h"
#include "scene/DrawingDefaults.h"
#include "scene/SphereNode.h"

namespace zov {
namespace {

using DrawingStateTest = GlTest;

// GL_TEXTURE_2D is switched on before each draw, so the check shows the primitive switches it off
// itself rather than leaving it as found.
TEST_F(DrawingStateTest, EveryPrimitiveEndsWithTexturingOff) {
  BoxNode box;
  ConeNode cone;
  CylinderNode cylinder;
  SphereNode sphere;
  for (GeometryNode* shape : std::array<GeometryNode*, 4>{&box, &cone, &cylinder, &sphere}) {
    SCOPED_TRACE(shape->type);
    glEnable(GL_TEXTURE_2D);
    shape->Draw();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  }
}

std::array<float, 4> Get(GLenum what) {
  std::array<float, 4> v{};
  glGetFloatv(what, v.data());
  return v;
}

std::array<float, 4> Material(GLenum face, GLenum what) {
  std::array<float, 4> v{};
  glGetMaterialfv(face, what, v.data());
  return v;
}

// The state a textured, coloured, shiny drawing leaves behind is undone; the
// list is compiled as a model's is, so the reset must work from a list too.
TEST_F(DrawingStateTest, ResetRestoresTheStartState) {
  // Run once with colour material tracking front ambient and diffuse, since then the current
  // colour also changes the front material, and once without.
  for (bool lit : {false, true}) {
    SCOPED_TRACE(lit ? "colour material on" : "colour material off");
    if (lit) {
      glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
      glEnable(GL_COLOR_MATERIAL);
    }
    // Every piece of state the reset must undo is first moved away from its start value.
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 3);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glMatrixMode(GL_TEXTURE);
    glScalef(3, 3, 1);
    glMatrixMode(GL_MODELVIEW);
    const GLfloat shiny[4] = {0.5f, 0.4f, 0.3f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, shiny);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, shiny);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, shiny);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20);
    glColor4f(0, 0, 1, 0.5f);
    glNormal3f(1, 0, 0);
    glTexCoord2f(0.5f, 0.5f);

    // Compiled and executed at once: the reset takes effect now and is recorded, as it would be
    // inside a model's list.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    ResetDrawingState();
    glEndList();
    glDeleteLists(list, 1);

    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint binding = -1, env = 0, matrixMode = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(binding, 0);
    EXPECT_EQ(env, GL_MODULATE);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    std::array<float, 16> texture{};
    glGetFloatv(GL_TEXTURE_MATRIX, texture.data());
    EXPECT_EQ(texture, (std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Get(GL_CURRENT_COLOR), (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(Get(GL_CURRENT_NORMAL), (std::array<float, 4>{0, 0, 1, 0}));
    EXPECT_EQ(Get(GL_CURRENT_TEXTURE_COORDS), (std::array<float, 4>{0, 0, 0, 1}));
    // In both passes the front diffuse ends white while the back returns to GL's initial 0.8 grey.
    EXPECT_EQ(Material(GL_FRONT, GL_DIFFUSE), (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(Material(GL_BACK, GL_DIFFUSE), (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(Material(GL_FRONT, GL_SPECULAR), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(Material(GL_BACK, GL_EMISSION), (std::array<float, 4>{0, 0, 0, 1}));
    // GL_SHININESS returns a single value, so only element 0 is filled.
    EXPECT_EQ(Material(GL_FRONT, GL_SHININESS)[0], 0.0f);
    // Colour material is switched off again so that it does not carry into later tests.
    glDisable(GL_COLOR_MATERIAL);
  }
}

}  // namespace
}  // namespace zov
