// Test hooks of QuickDraw.
#pragma once

#include <filesystem>

namespace platform::quickdraw {

// The folder the sans font is loaded from; by default the environment
// variable CAMLINK_FONT_DIR when set, else the folder of the system's package.
std::filesystem::path fontDirectory();

// No current port; the font files stay loaded.
void resetForTests();

}  // namespace platform::quickdraw
