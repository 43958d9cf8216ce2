// Contents: reading through the image file; the first frame's colours and
// transparency; decoding its rows into the canvas.
#include "textures/GifReader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/MessageLog.h"
#include "textures/ImageFile.h"

namespace zov {

namespace {

// One LZW code of at most 12 bits stands for at most 4,096 pixels: a file
// cannot encode more pixels than this many per byte.
constexpr std::int64_t kLzwPixelsPerByte = 2731;

int ReadFromFile(GifFileType* gif, GifByteType* bytes, int count) {
  auto* file = static_cast<std::FILE*>(gif->UserData);
  return static_cast<int>(std::fread(bytes, 1, static_cast<std::size_t>(count), file));
}

void LogGifError(int code) {
  const char* text = GifErrorString(code);
  FormatMessage("\tGIF: %s", text != nullptr ? text : "Fehler");
  LogLine();
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// What the records before the first image say, and that image's place.
struct Frame {
  int transparent = NO_TRANSPARENT_COLOR;
  int left = 0, top = 0, width = 0, height = 0;  // on the canvas
  bool interlaced = false;
  const ColorMapObject* colours = nullptr;
};

// Passes over extensions up to the first image, taking the transparent
// colour from a graphic control extension. False when the file ends or
// fails first.
bool FindFirstImage(GifFileType* gif, Frame& frame) {
  GifRecordType record = UNDEFINED_RECORD_TYPE;
  while (true) {
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
    if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
    if (record == TERMINATE_RECORD_TYPE) return false;
    if (record != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
      GraphicsControlBlock control;
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) frame.transparent = control.TransparentColor;
    }
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
  }
}

// One pixel of the canvas from a colour index.
void PutIndex(const Frame& frame, int index, std::uint8_t* pixel, int channels) {
  const ColorMapObject* map = frame.colours;
  if (map == nullptr || index < 0 || index >= map->ColorCount) return;  // stays black
  const GifColorType& colour = map->Colors[index];
  pixel[0] = colour.Red;
  pixel[1] = colour.Green;
  pixel[2] = colour.Blue;
  if (channels == 4) pixel[3] = index == frame.transparent ? 0 : 255;
}

// Fills the canvas outside the frame with the background, transparent when
// the frame has a transparent colour.
void FillBackground(GifFileType* gif, const Frame& frame, std::uint8_t* canvas, int width, int height,
                    int channels) {
  if (frame.left == 0 && frame.top == 0 && frame.width == width && frame.height == height) return;
  if (channels == 4) return;  // calloc left it transparent black
  Frame screen = frame;
  screen.colours = gif->SColorMap;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      PutIndex(screen, gif->SBackGroundColor,
               canvas + (static_cast<std::size_t>(y) * width + x) * static_cast<std::size_t>(channels), channels);
    }
  }
}

// The frame's rows in the order the file stores them (the four passes of
// an interlaced image), each into its row of the canvas, top row first.
bool DecodeRows(GifFileType* gif, const Frame& frame, std::uint8_t* canvas, int width, int channels) {
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
  std::vector<int> order;
  if (frame.interlaced) {
    constexpr int kStart[4] = {0, 4, 2, 1};
    constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < frame.height; y += kStep[pass]) order.push_back(y);
    }
  } else {
    for (int y = 0; y < frame.height; ++y) order.push_back(y);
  }
  for (int y : order) {
    if (DGifGetLine(gif, line.data(), frame.width) == GIF_ERROR) return false;
    std::uint8_t* row = canvas + (static_cast<std::size_t>(frame.top + y) * width + frame.left) * channels;
    for (int x = 0; x < frame.width; ++x) PutIndex(frame, line[x], row + static_cast<std::size_t>(x) * channels, channels);
  }
  return true;
}

}  // namespace

PixelBuffer ReadGIF(const char* path, int& width, int& height, int* channels) {
  width = 0;
  height = 0;
  const ImageFile file = OpenImageFile(path, "GIF");
  if (!file) return nullptr;
  LogLoadingTexture(path);
  const std::int64_t fileSize = FileSize(file.get());
  int error = 0;
  GifHandle gif(DGifOpen(file.get(), ReadFromFile, &error));
  if (!gif) {
    LogGifError(error);
    return nullptr;
  }
  Frame frame;
  if (!FindFirstImage(gif.get(), frame)) {
    LogGifError(gif->Error);
    return nullptr;
  }
  const GifImageDesc& image = gif->Image;
  frame.width = image.Width;
  frame.height = image.Height;
  frame.interlaced = image.Interlace;
  frame.colours = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
  // The screen is the canvas when it holds the frame; otherwise the frame
  // is the image.
  const bool onScreen = image.Left >= 0 && image.Top >= 0 && image.Left + image.Width <= gif->SWidth &&
                        image.Top + image.Height <= gif->SHeight;
  width = onScreen ? gif->SWidth : image.Width;
  height = onScreen ? gif->SHeight : image.Height;
  frame.left = onScreen ? image.Left : 0;
  frame.top = onScreen ? image.Top : 0;
  if (frame.width <= 0 || frame.height <= 0 ||
      std::int64_t{width} * height > (fileSize + 1) * kLzwPixelsPerByte) {
    LogImageCut();
    width = height = 0;
    return nullptr;
  }
  LogSideWarnings(width, height);
  const int bytes = channels != nullptr && frame.transparent != NO_TRANSPARENT_COLOR ? 4 : 3;
  int rows = 0;
  PixelBuffer canvas = AllocatePixels(width, height, rows, bytes);
  if (!canvas || rows < height) {
    width = height = 0;
    return nullptr;
  }
  FillBackground(gif.get(), frame, canvas.get(), width, height, bytes);
  if (!DecodeRows(gif.get(), frame, canvas.get(), width, bytes)) LogGifError(gif->Error);
  FlipRows(canvas.get(), static_cast<std::size_t>(width) * bytes, height);
  if (channels != nullptr) *channels = bytes;
  return canvas;
}

}  // namespace zov
