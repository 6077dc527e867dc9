// Built instead of the X11 window when CMake found no X11 libraries.
#include "../src/ModuleParts.h"

namespace platform::drawing {

bool x11WindowBuilt() { return false; }

std::unique_ptr<PictureWindow> openX11PictureWindow(int, int, const char*, WindowInput&) { return nullptr; }

}  // namespace platform::drawing
