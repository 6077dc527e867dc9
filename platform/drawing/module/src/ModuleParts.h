// The drawing module's parts, each in a file of its own; Entry.cpp hands them
// out through the module's one interface.
#pragma once

#include "platform/drawing/DrawingModule.h"

namespace platform::drawing {

std::unique_ptr<FontFace> openFreeTypeFace(const char* path);
std::vector<std::uint8_t> encodeRgbaPng(const std::uint8_t* rgba, int width, int height);
// The X11 window, or the stand-in built when CMake found no X11 libraries.
bool x11WindowBuilt();
std::unique_ptr<PictureWindow> openX11PictureWindow(int width, int height, const char* title, WindowInput& input);

}  // namespace platform::drawing
