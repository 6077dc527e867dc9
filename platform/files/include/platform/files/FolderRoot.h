// Where FindFolder's special folders lie. A home root set for tests (by
// setFolderRootForTests, else the environment variable kHomeRootVariable)
// holds them as named folders. Without one they are the desktop's own
// folders: preferences in $XDG_CONFIG_HOME (default ~/.config), temporary
// items in $XDG_RUNTIME_DIR/camlink when the runtime folder is the user's
// alone, else in a folder of the user's own in $TMPDIR or /tmp (FindFolder
// hands out a run folder inside: TemporaryRunFolder.h). Those always exist
// on the system the library was written for, so the platform makes them
// when they are missing: the folder itself, never one above it.
#pragma once

#include <string>

namespace platform::files {

constexpr char kHomeRootVariable[] = "PLATFORM_HOME_ROOT";
constexpr char kPreferencesFolderName[] = "Preferences";
constexpr char kTemporaryFolderName[] = "Temporary Items";

// The home root set for tests as an absolute, normal path; empty when none.
std::string folderRoot();
// Overrides the home root; an empty path returns to the environment.
void setFolderRootForTests(const std::string& path);

enum class SpecialFolder { preferences, temporary };

struct SpecialFolderPlace {
  std::string path;  // empty when no place is known
  bool alwaysThere;  // made when missing, whatever the caller asks
};
SpecialFolderPlace specialFolderPlace(SpecialFolder folder);

}  // namespace platform::files
