// Pictures of what a person sees, for the windows no run of the host
// reaches (alerts of failures, questions before a write): the front window
// written as <name>.png into the folder named by CAMLINK_TEST_PICTURES
// (made when missing), else into a "pictures" folder of the test's
// temporary folder.
#pragma once

#include <filesystem>
#include <string>

#include "MacWindows.h"

namespace testsupport {

// The file written; a failed write fails the running test.
std::filesystem::path saveWindowPicture(WindowRef window, const std::string& name);
std::filesystem::path saveFrontWindowPicture(const std::string& name);

}  // namespace testsupport
