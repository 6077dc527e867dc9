// The frames the window definitions draw around the content: their sizes,
// their parts and their pixels.
#pragma once

#include "Window.h"

namespace platform::windows {

struct FrameParts {
  Box structure;  // frame, content and shadow
  Box content;
  Box titleBar;  // empty without one
  Box closeBox;  // empty without one
  bool movable;  // its title bar drags it
};

FrameParts framePartsOf(const Window& window);

// Draws the frame of `window` into the current port, whose local coordinates
// are global ones.
void drawFrame(const Window& window);

}  // namespace platform::windows
