// The older plug-ins' personal-function and processing-parameter windows
// over a camera of the gallery's own, one picture per window and page.
#pragma once

#include <filesystem>

namespace gallery {

// With setui_r220's resources open: setui-r220-personal-functions-<page>.png,
// setui-r220-parameters.png and setui-r220-parameters-confirmation.png.
void showR220Windows(const std::filesystem::path& out);

// With setui_r210's resources open: setui-r210-parameters.png,
// setui-r210-parameters-add.png and setui-r210-parameters-confirmation.png.
void showR210ParameterWindows(const std::filesystem::path& out);

}  // namespace gallery
