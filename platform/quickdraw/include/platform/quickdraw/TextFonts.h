// Whether QuickDraw can draw text: its fonts are loaded at the first text
// call, and a program that must not stop there asks first.
#pragma once

#include <string>

namespace platform::quickdraw {

// Loads the fonts now, as the first text call would: empty when text can be
// drawn, else why not with the remedy, the words that first text call would
// stop the process with ("QuickDraw: nothing is loaded from /tmp/fonts: ...
// Install the package fonts-dejavu-core ...").
std::string textCannotBeDrawn();

}  // namespace platform::quickdraw
