// PNG files of images, encoded by the drawing module.
#include <cerrno>
#include <cstdio>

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
  if (bytes.empty()) {
    errno = ENODATA;  // nothing to write: the drawing module is missing
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = errno;
  if (std::fclose(file) != 0 && written) return false;
  errno = error;
  return written;
}

}  // namespace platform::display
