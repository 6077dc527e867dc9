// The older plug-ins' main camera windows in the settings gallery, run end
// to end: an emulated FireWire driver with a camera hands each plug-in its
// table. Headless, each window is written as <plug-in>-main-1.png and
// <plug-in>-main-2.png (its two pages) and then answered with Return; on
// X11 a person works it.
#pragma once

#include <filesystem>

namespace gallery {

void showOlderMainWindows(const std::filesystem::path& out, bool x11);

}  // namespace gallery
