// Fixture for the viewer's GL tests: a fresh 400 x 400 view with the render
// switches at their start values, applied to OpenGL.
#pragma once

#include "common/TestSupport.h"
#include "viewer/Input.h"
#include "viewer/RenderOptions.h"
#include "viewer/ViewState.h"

namespace zov {

class ViewerTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    InitView(400, 400);
    renderOptions = RenderOptions();
    ApplyRenderOptions();
  }
};

}  // namespace zov
