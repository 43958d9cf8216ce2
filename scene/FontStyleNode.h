// VRML FontStyle: how a Text is set. `language` is read and passed over.
#pragma once

#include <string>
#include <vector>

#include "scene/Node.h"

namespace zov {

class FontStyleNode : public Node {
 public:
  FontStyleNode() { type = kFontStyleType; }
  void Draw() override {}

  std::vector<std::string> family{"SERIF"};
  std::string style = "PLAIN";
  float size = 1.0f;
  float spacing = 1.0f;
  std::vector<std::string> justify{"BEGIN"};
  bool horizontal = true;
  bool leftToRight = true;
  bool topToBottom = true;
};

}  // namespace zov
