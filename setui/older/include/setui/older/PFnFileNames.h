// The older plug-ins' pfd files as the Finder knows them: their type,
// creator and extension, and the ".pfd" a saved file's name is given when
// it has none.
#pragma once

#include <optional>
#include <string_view>

#include "Files.h"

namespace setui {

constexpr OSType kPFnFileType = FOUR_CHAR_CODE(".PFD");
constexpr OSType kPFnFileCreator = FOUR_CHAR_CODE("RQ77");
constexpr std::string_view kPFnExtension = "pfd";

// Whether the text after the name's last period is "pfd" in any case.
bool EndsInPfd(std::string_view name);

// Renames a file whose name does not end in ".pfd" to its name with ".pfd"
// appended, when that name is free: the renamed file, or none (the file
// keeps its name).
std::optional<FSSpec> RenameToPfd(const FSSpec& file);

}  // namespace setui
