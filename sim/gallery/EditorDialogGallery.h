// The newer plug-ins' small editor dialogs over cameras of sample values.
#pragma once

#include <filesystem>

namespace gallery {

// With a newer plug-in's resource map open: its JPEG-quality dialog
// (setui-jpeg-quality-dialog.png), its colour-matrix dialog
// (setui-color-matrix-dialog.png), the confirmation of its Set
// (setui-color-matrix-confirmation.png), its development-parameter dialog
// (setui-develop-param-dialog.png) and its white-balance dialog
// (setui-white-balance-dialog.png).
void showEditorDialogs(const std::filesystem::path& out, bool x11);

}  // namespace gallery
