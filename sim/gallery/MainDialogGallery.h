// The settings plug-ins' main dialogs in the gallery, run through their
// entries with a table of sample answers.
#pragma once

#include <filesystem>

namespace gallery {

// Each page of setui_w12's and setui_r230's main dialog and setui_r250's
// one-page dialog: headless, written as <plug-in>-main-<page>.png and closed
// with OK; on X11 a person answers (page 1 of each).
void showMainDialogs(const std::filesystem::path& out, bool x11);

}  // namespace gallery
