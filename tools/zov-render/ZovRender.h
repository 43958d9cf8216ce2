// The zov-render program: renders model files to PNG images without a
// display, through the viewer's own drawing.
#pragma once

namespace zov {

// Exit status: 0 every image written, 1 some model not rendered, 2 usage.
int RunZovRender(int argc, char** argv);

}  // namespace zov
