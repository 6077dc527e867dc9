// The platform's home root: the directory under which the special folders of
// FindFolder lie. It is, in order: the path set by setFolderRootForTests, the
// environment variable kHomeRootVariable, or $HOME/kHomeRootBelowHome.
#pragma once

#include <string>

namespace platform::files {

constexpr char kHomeRootVariable[] = "PLATFORM_HOME_ROOT";
constexpr char kHomeRootBelowHome[] = ".local/share/camlink-platform";
constexpr char kPreferencesFolderName[] = "Preferences";
constexpr char kTemporaryFolderName[] = "Temporary Items";

// The home root as an absolute, normal path; empty when none is known.
std::string folderRoot();
// Overrides the home root; an empty path returns to the environment.
void setFolderRootForTests(const std::string& path);

}  // namespace platform::files
