// The process's bundles, one per directory, and where to look for more.
//
// The registry holds a reference to every bundle it has made, so bundles live
// until resetBundles(). All functions are thread-safe.
#pragma once

#include <filesystem>
#include <string>

#include "Bundle.h"

namespace platform::cf {

// The bundle of `directory`, made on first request; nullptr when it is not a
// directory or its Info is malformed. Not retained for the caller.
Bundle* bundleForDirectory(const std::filesystem::path& directory);
// A registered bundle with that identifier, else the first one in the search
// path; nullptr when none. Not retained for the caller.
Bundle* bundleWithIdentifier(const std::string& identifier);
// The main bundle (see CFBundleGetMainBundle); nullptr when its directory is unusable.
Bundle* mainBundle();

}  // namespace platform::cf
