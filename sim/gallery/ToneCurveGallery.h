// The tone-curve graphs of both plug-in generations, in windows of the
// gallery's own resources, with sample curves.
#pragma once

#include <filesystem>

namespace gallery {

// Writes setui-tone-curve-newer.png (three channels),
// setui-tone-curve-newer-equal.png (the equal channels' one curve) and
// setui-tone-curve-older.png.
void showToneCurves(const std::filesystem::path& out, bool x11);

// With a newer plug-in's resource map open: its tone-curve dialog
// (setui-tone-curve-dialog.png).
void showToneCurveDialog(const std::filesystem::path& out, bool x11);

// With an older plug-in's resource map open: its tone-curve window
// (<plug-in>-tone-curve.png), setui_r210's or setui_r220's.
void showOlderToneCurveWindow(const std::filesystem::path& out, bool x11, const char* plugin);

}  // namespace gallery
