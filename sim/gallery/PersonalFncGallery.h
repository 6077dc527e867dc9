// setui_r210's personal-function window over a camera of the gallery's own,
// one picture per page.
#pragma once

#include <filesystem>

namespace gallery {

// With setui_r210's resources open: setui-r210-personal-functions-<page>.png.
void showR210PersonalFunctions(const std::filesystem::path& out);

}  // namespace gallery
