// PNG files of images, encoded by the drawing module.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/display/Display.h"
#include "platform/drawing/ModuleLoader.h"
#include "platform/files/NamedPlaces.h"

namespace platform::display {

// The cast in encodePng reads the pixel vector as plain bytes, four per pixel.
static_assert(sizeof(quickdraw::Rgba) == 4, "the module reads pixels as 4 bytes each");

std::vector<std::uint8_t> encodePng(const quickdraw::PixelBuffer& image) {
  drawing::Module* module = drawing::drawingModule();
  if (!module) return {};
  return module->encodePng(reinterpret_cast<const std::uint8_t*>(image.pixels().data()), image.width(),
                           image.height());
}

bool writePng(const quickdraw::PixelBuffer& image, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = encodePng(image);
  // Empty both when the module cannot be loaded and when its encoder fails.
  if (bytes.empty()) {
    errno = ENODATA;  // nothing to write: the drawing module is missing
    return false;
  }
  std::string reason;
  const int fd = files::openNamedFileToWrite(path, &reason);
  if (fd < 0) return false;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // errno from fwrite is saved so that a successful fclose cannot overwrite it. After a full write
  // whose close fails, fclose's errno is kept and false is returned.
  int error = errno;
  if (std::fclose(file) != 0 && written) return false;
  errno = error;
  return written;
}

}  // namespace platform::display
