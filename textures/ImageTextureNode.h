// VRML ImageTexture: a texture whose image comes from the file named by url.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/SearchPath.h"
#include "textures/TextureNode.h"

namespace zov {

constexpr std::size_t kTexturePathLength = kMaxPathLength;

class ImageTextureNode : public TextureNode {
 public:
  explicit ImageTextureNode(std::uint32_t objectName);

  // Stores the url's file name, cut to the system's path limit.
  void SetPath(std::string_view fileName);

  // Finds the file along the search path, tells its format and decodes it.
  // An earlier image is released first. Problems are reported on the
  // console (not found, unsupported format) or by the image readers in the
  // log file; the node is then left without image. Once the model's
  // texture budget is spent, no further image is loaded.
  void LoadImage();

  // The url's file name; after loading, the path the file was found under.
  std::string path;
};

}  // namespace zov
