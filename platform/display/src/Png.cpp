// PNG files of images, encoded by the drawing module.
#include <fstream>

#include "platform/display/Display.h"
#include "platform/drawing/ModuleLoader.h"

namespace platform::display {

static_assert(sizeof(quickdraw::Rgba) == 4, "the module reads pixels as 4 bytes each");

std::vector<std::uint8_t> encodePng(const quickdraw::PixelBuffer& image) {
  drawing::Module* module = drawing::drawingModule();
  if (!module) return {};
  return module->encodePng(reinterpret_cast<const std::uint8_t*>(image.pixels().data()), image.width(),
                           image.height());
}

bool writePng(const quickdraw::PixelBuffer& image, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = encodePng(image);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return !bytes.empty() && bool(file);
}

}  // namespace platform::display
