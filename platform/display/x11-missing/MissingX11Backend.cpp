// Built instead of the X11 backend when CMake found no X11 libraries.
#include "../src/Backend.h"
#include "platform/display/Display.h"

namespace platform::display {

bool x11Built() { return false; }

std::unique_ptr<Backend> makeX11Backend() { return nullptr; }

}  // namespace platform::display
