#include "textures/ImageTextureNode.h"

#include "support/MessageLog.h"
#include "support/SearchPath.h"
#include "textures/GifReader.h"
#include "textures/ImageFormat.h"
#include "textures/JpegReader.h"
#include "textures/PngReader.h"
#include "textures/PpmReader.h"
#include "textures/TextureBudget.h"

namespace zov {

ImageTextureNode::ImageTextureNode(std::uint32_t objectName) {
  textureName = objectName;
  type = kImageTextureType;
}

void ImageTextureNode::SetPath(std::string_view fileName) {
  path = std::string(fileName.substr(0, kTexturePathLength));
}

void ImageTextureNode::LoadImage() {
  SetImage(nullptr, 0, 0);
  // An empty name (what a url with a URL scheme leaves) names no file; looked
  // up, it would open a remembered directory instead.
  if (path.empty() || !FindFile(path, "r")) {
    FormatMessage("Textur '%s' nicht gefunden.", path.c_str());
    PrintMessage();
    return;
  }
  // The model's textures have taken their memory: the rest stay without image.
  if (ModelTextureBudget().Exhausted()) return;
  int imageWidth = 0;
  int imageHeight = 0;
  int imageChannels = 3;
  PixelBuffer image;
  switch (SniffImageFormat(path.c_str())) {
    case ImageFormat::kPpm:
      image = ReadPPM(path.c_str(), imageWidth, imageHeight);
      break;
    case ImageFormat::kJpeg:
      image = ReadJPEG(path.c_str(), imageWidth, imageHeight);
      break;
    case ImageFormat::kPng:
      image = ReadPNG(path.c_str(), imageWidth, imageHeight, &imageChannels);
      break;
    case ImageFormat::kGif:
      image = ReadGIF(path.c_str(), imageWidth, imageHeight, &imageChannels);
      break;
    case ImageFormat::kUnsupported:
      ConsoleMessage("Image-Format wird nicht unterstuetzt.");
      break;
  }
  const std::size_t bytes = static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(imageChannels) *
                            static_cast<std::size_t>(imageHeight);
  if (image && !ModelTextureBudget().Take(bytes)) image.reset();
  SetImage(std::move(image), imageWidth, imageHeight, imageChannels);
}

}  // namespace zov
